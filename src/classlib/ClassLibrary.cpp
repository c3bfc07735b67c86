/*
 * Serves class reflection over a class path whose sources are opened lazily. The constructor wraps
 * each element in a LazySource and hands them, in order, to one shared ClassGraph. forName maps a
 * dotted name to a graph node, trying "$" in place of dots for nested classes. It wraps the node
 * in a LibraryClass, which keeps the graph alive and builds its member texts from the node.
 */
#include "classlib/ClassLibrary.h"

#include "classlib/class_graph.h"
#include "classlib/formats/descriptor_text.h"
#include "classlib/member_text.h"
#include "classlib/public_methods.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// A class path element that is opened when first used; an element that cannot be opened
// reports the same error at every use.
class LazySource : public ClassSource {
public:
    explicit LazySource(ClassPathElement element) : element_(std::move(element)) {}

    bool read(std::string_view internalName, ClassBytes& out) override { return open().read(internalName, out); }
    void release(const ClassBytes& bytes) override { open().release(bytes); }
    void forEachClass(const std::function<void(std::string_view)>& visit) override { open().forEachClass(visit); }
    std::string describe(std::string_view internalName) const override
    {
        // Before the first use the element is named by its path, since a const call cannot open
        // it.
        return opened_ ? opened_->describe(internalName) : utf8Of(element_.path);
    }

private:
    ClassSource& open()
    {
        // The result is cached even when it is a failing source, so a broken element is opened
        // once and repeats the same error at every later call.
        if (!opened_) {
            if (!element_.error.empty()) {
                opened_ = failingClassSource(element_.error);
            } else {
                try {
                    opened_ = openClassSource(element_.path, element_.kind);
                } catch (const ClassLibraryError& e) {
                    opened_ = failingClassSource(e.what());
                }
            }
        }
        return *opened_;
    }

    ClassPathElement element_;
    std::unique_ptr<ClassSource> opened_;
};

class LibraryClass : public ReflectedClass {
public:
    LibraryClass(std::shared_ptr<ClassGraph> graph, const ClassNode& node) : graph_(std::move(graph)), node_(node) {}

    std::string getName() const override { return className(node_.info.name); }

    std::vector<ReflectedMember> getMethods() const override
    {
        std::vector<ReflectedMember> members;
        // The public methods come from publicMethods, and each text is built from the class that
        // declares the method (m.owner), not necessarily this one.
        const auto& methods = publicMethods(node_);
        members.reserve(methods.size());
        for (const MemberRef& m : methods)
            members.emplace_back(methodText(m.owner->info, *m.method));
        return members;
    }

    std::vector<ReflectedMember> getConstructors() const override
    {
        std::vector<ReflectedMember> members;
        // An interface reports no constructors at all.
        if (node_.isInterface())
            return members;
        for (const MethodInfo& m : node_.info.methods)
            if (m.isConstructor())
                members.emplace_back(constructorText(node_.info, m));
        return members;
    }

private:
    // node_ is a reference into the graph and stays valid only while this pointer keeps the graph
    // alive.
    std::shared_ptr<ClassGraph> graph_;  // keeps the node alive
    const ClassNode& node_;
};

// Names the platform's Class.forName rejects: empty segments, "/" or "[" (arrays).
bool isPlausibleBinaryName(std::string_view name)
{
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    return name.find_first_of("/[;") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

ClassLibrary::ClassLibrary(std::vector<ClassPathElement> elements)
{
    std::vector<std::unique_ptr<ClassSource>> sources;
    sources.reserve(elements.size());
    for (auto& element : elements)
        sources.push_back(std::make_unique<LazySource>(std::move(element)));
    graph_ = std::make_shared<ClassGraph>(std::move(sources));
}

ClassLibrary::~ClassLibrary() = default;

std::shared_ptr<const ReflectedClass> ClassLibrary::forName(std::string_view name)
{
    if (!isPlausibleBinaryName(name))
        throw ClassNotFoundError(std::string(name));
    std::string internal(name);
    for (char& c : internal)
        if (c == '.')
            c = '/';
    // java.util.Map.Entry: try java/util/Map$Entry, then java/util$Map$Entry, ...
    for (std::size_t dot = internal.size();;) {
        if (const ClassNode* node = graph_->find(internal))
            return std::make_shared<LibraryClass>(graph_, *node);
        // Each pass turns the last remaining "/" into "$": java/util/Map/Entry, then
        // java/util/Map$Entry, java/util$Map$Entry, java$util$Map$Entry, and then the search
        // stops. The name never starts with a dot, so dot never reaches 0 and dot - 1 never wraps.
        dot = internal.rfind('/', dot - 1);
        if (dot == std::string::npos)
            break;
        internal[dot] = '$';
    }
    throw ClassNotFoundError(std::string(name));
}

std::vector<std::string> ClassLibrary::listClassNames()
{
    // The graph's names are converted one by one with className before they are returned.
    auto names = graph_->classNames();
    for (auto& name : names)
        name = className(name);
    return names;
}

std::shared_ptr<ClassLibrary> openDefaultClassLibrary()
{
    // The environment is read at each call, so a changed JAVA_HOME or PATH applies to the next
    // library opened.
    return std::make_shared<ClassLibrary>(defaultLibrary(JavaEnvironment::current()));
}

std::shared_ptr<ClassLibrary> openClassPath(std::string_view pathList)
{
    return std::make_shared<ClassLibrary>(parseClassPath(pathList, JavaEnvironment::current()));
}

}  // namespace qv
