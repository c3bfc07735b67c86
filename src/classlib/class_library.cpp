/*
 * Implements reflection over a class path. The constructor wraps each element so it opens on first
 * use, and joins them into one ClassGraph shared with every class handed out. forName resolves
 * array names, plain binary names and their "$" forms through the graph. The simple-name index is
 * built on the first call that needs it and then reused, and the remaining methods forward to
 * graph helpers, replacing a missing warning callback with one that does nothing.
 */
#include "classlib/class_library.h"

#include <algorithm>
#include <optional>
#include <set>

#include "classlib/loading/binary_names.h"
#include "classlib/loading/class_graph.h"
#include "classlib/formats/descriptor_text.h"
#include "classlib/library_class.h"
#include "classlib/member_search.h"
#include "classlib/loading/simple_names.h"
#include "classlib/path/element_sources.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// An array class, as Class.forName("[I") gives it: no constructors, and the public
// methods of java.lang.Object.
class ArrayClass : public ReflectedClass {
public:
    // The class of java.lang.Object is resolved when the array class is created, and its methods
    // are reported as the array's.
    ArrayClass(std::string name, std::shared_ptr<const ReflectedClass> object)
        : name_(std::move(name)), object_(std::move(object))
    {
    }
    std::string getName() const override { return name_; }
    std::vector<ReflectedMember> getMethods() const override { return object_->getMethods(); }
    std::vector<ReflectedMember> getConstructors() const override { return {}; }

private:
    std::string name_;
    std::shared_ptr<const ReflectedClass> object_;
};

}  // namespace

ClassLibrary::ClassLibrary(std::vector<ClassPathElement> elements, Warn warn)
{
    // One context is shared by every element, so all of them report through the same warn callback
    // and the same release function.
    auto context = std::make_shared<ElementContext>();
    context->warn = std::move(warn);
    std::vector<std::unique_ptr<ClassSource>> sources;
    sources.reserve(elements.size());
    for (auto& element : elements)
        sources.push_back(openedWhenFirstUsed(std::move(element), context));
    graph_ = std::make_shared<ClassGraph>(std::move(sources));
    // The graph owns the elements, so it outlives their use of it. A class file of major
    // version 61 is of Java 17.
    context->release = [graph = graph_.get()] {
        // The release number is the major version minus 44: 61 gives 17 and 52 gives 8, while 44
        // or less gives 0.
        const int major = graph->supportedMajorVersion();
        return major > 44 ? major - 44 : 0;
    };
}

ClassLibrary::~ClassLibrary() = default;

std::vector<std::string> ClassLibrary::documentationSourcesFor(std::string_view name)
{
    try {
        // A name that forName would refuse gets no documentation sources either, and nothing is
        // looked up for it.
        if (isPlausibleBinaryName(name) && name.size() <= kMaxClassNameBytes)
            if (const ClassNode* node = graph_->findDotted(name))
                return node->source->documentationSources();
    } catch (const ClassLibraryError&) {
        // A broken class has no documentation to offer; its look-up says why.
    }
    return {};
}

std::shared_ptr<const ReflectedClass> ClassLibrary::forName(std::string_view name)
{
    if (name.starts_with('[')) {
        const auto element = arrayElement(name);
        // Only one level of element is accepted here; an element text that still starts with "["
        // is refused.
        if (!element || element->starts_with('['))
            throw ClassNotFoundError(std::string(name));
        // The element class must exist under its binary name (java.util.Map$Entry only).
        if (name[name.find_first_not_of('[')] == 'L') {
            std::string internal = *element;
            std::replace(internal.begin(), internal.end(), '.', '/');
            if (!isPlausibleBinaryName(*element) || !graph_->find(internal))
                throw ClassNotFoundError(std::string(name));
        }
        // The recursive call to forName throws when the library lacks java.lang.Object, so no
        // array class is made without it.
        return std::make_shared<ArrayClass>(std::string(name), forName("java.lang.Object"));
    }
    if (!isPlausibleBinaryName(name))
        throw ClassNotFoundError(std::string(name));
    if (name.size() > kMaxClassNameBytes)
        throw ClassNotFoundError(std::string(name), "a class name is at most " + std::to_string(kMaxClassNameBytes) +
                                                        " bytes long");
    std::string reason;
    if (const ClassNode* node = graph_->findDotted(name, &reason))
        return std::make_shared<LibraryClass>(graph_, *node);
    // A library without java.lang.Object reports that cause instead of the requested name, since
    // every look-up would fail the same way.
    if (const std::string broken = graph_->missingObjectProblem(); !broken.empty())
        throw ClassLibraryError(broken);
    throw ClassNotFoundError(std::string(name), reason);
}

const SimpleNameIndex& ClassLibrary::simpleNames()
{
    // The index is built on first use and kept, so later calls reuse it.
    if (!simpleNames_)
        simpleNames_ = std::make_unique<SimpleNameIndex>(*graph_);
    return *simpleNames_;
}

std::vector<NamedClass> ClassLibrary::classesNamed(std::string_view name)
{
    const std::vector<std::string_view> parts = simpleNamesOf(name);
    // A name that yields no simple names gives no classes, without building the index.
    if (parts.empty())
        return {};
    return qv::classesNamed(*graph_, simpleNames(), parts);
}

bool ClassLibrary::isPackageRoot(std::string_view name) { return simpleNames().isPackageRoot(name); }

std::vector<VisibleClass> ClassLibrary::visibleClasses(const Warn& skipped)
{
    // An empty callback becomes one that ignores its lines, so the lister can always call it.
    return VisibleClasses(*graph_, skipped ? skipped : [](const std::string&) {}).classes();
}

std::unique_ptr<MemberSearch> ClassLibrary::searchMembers(std::function<bool(std::string_view)> wanted, Warn skipped)
{
    return std::make_unique<MemberSearch>(graph_, std::move(wanted),
                                          skipped ? std::move(skipped) : [](const std::string&) {});
}

std::vector<std::string> ClassLibrary::listClassNames()
{
    auto names = graph_->classNames();
    for (auto& name : names)
        name = className(name);
    return names;
}

}  // namespace qv
