#include "classlib/class_library.h"

#include <algorithm>
#include <optional>
#include <set>

#include "classlib/loading/bridge_methods.h"
#include "classlib/loading/class_graph.h"
#include "classlib/formats/jar_manifest.h"
#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/member_text.h"
#include "classlib/loading/public_methods.h"
#include "classlib/loading/simple_names.h"
#include "platform/process_environment.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// What the elements of one library share: where warnings go, the jars already opened
// (a jar is searched once, where it is first met), and the class graph, whose
// java.lang.Object tells the release that multi-release jars are read for.
struct LibraryContext {
    ClassLibrary::Warn warn;
    std::set<std::filesystem::path> openedJars;
    ClassGraph* graph = nullptr;  // owns the elements, so outlives their use of it

    int release()
    {
        // A class file of major version 61 is of Java 17.
        const int major = graph ? graph->supportedMajorVersion() : 0;
        return major > 44 ? major - 44 : 0;
    }
};

// A class path element that is opened when first used. A JDK library that cannot be
// opened reports the same error at every use; any other element that cannot be used is
// skipped with one warning, as the JVM skips it.
class LazySource : public ClassSource {
public:
    LazySource(ClassPathElement element, std::shared_ptr<LibraryContext> context)
        : element_(std::move(element)), context_(std::move(context))
    {
    }

    ClassStore& store() override
    {
        if (opened_)
            return *opened_;
        if (!element_.error.empty())
            return unusable(element_.error);
        if (element_.kind == SourceKind::Zip && !element_.isJdkLibrary) {
            std::error_code error;
            auto key = std::filesystem::weakly_canonical(element_.path, error);
            if (!context_->openedJars.insert(error ? element_.path : key).second)
                return *(opened_ = emptyClassStore(utf8Of(element_.path)));  // searched where first met
        }
        try {
            const int release = element_.kind == SourceKind::Zip && !element_.isJdkLibrary ? context_->release() : 0;
            opened_ = openClassStore(element_.path, element_.kind, release);
        } catch (const ClassLibraryError& e) {
            return unusable(e.what());
        }
        addManifestClassPath();
        return *opened_;
    }
    std::string describe(std::string_view internalName) const override
    {
        return opened_ ? opened_->describe(internalName) : utf8Of(element_.path);
    }
    std::vector<std::unique_ptr<ClassSource>> takeFollowers() override { return std::move(followers_); }
    bool isJdkLibrary() const override { return element_.isJdkLibrary; }

    std::vector<std::string> documentationSources() const override
    {
        // The JDK keeps its sources in its home: lib/modules, jre/lib/rt.jar and
        // jmods/java.base.jmod lie one or two folders below it.
        if (element_.isJdkLibrary) {
            std::filesystem::path home = element_.path.parent_path();
            for (int up = 0; up < 3 && !home.empty(); ++up, home = home.parent_path())
                if (auto archives = jdkSourceArchives(home); !archives.empty())
                    return archives;
            return {};
        }
        if (element_.kind == SourceKind::Directory)
            return {};
        // .jar's A-1.2-sources.jar and A-1.2-javadoc.jar, as build tools lay them out.
        std::vector<std::string> beside;
        const std::filesystem::path stem = element_.path.parent_path() / element_.path.stem();
        for (const char* suffix : {"-sources.jar", "-javadoc.jar"}) {
            std::filesystem::path archive = stem;
            archive += suffix;
            std::error_code error;
            if (std::filesystem::is_regular_file(archive, error))
                beside.push_back(utf8Of(archive));
        }
        return beside;
    }

private:
    ClassStore& unusable(const std::string& why)
    {
        if (element_.isJdkLibrary)
            return *(opened_ = failingClassStore(why));
        if (context_->warn)
            context_->warn(why + " (skipped)");
        return *(opened_ = emptyClassStore(utf8Of(element_.path)));
    }

    // The jars of the manifest's Class-Path, relative to this jar's folder; those that do
    // not exist are left out without a word, as the JVM leaves them out.
    void addManifestClassPath()
    {
        for (const std::string& url : opened_->manifestClassPath()) {
            const std::string relative = classPathUrlToPath(url);
            if (relative.empty())
                continue;
            const std::filesystem::path path = element_.path.parent_path() / pathFromUtf8(relative);
            std::error_code error;
            const bool directory = url.ends_with('/');
            if (directory ? !std::filesystem::is_directory(path, error) : !std::filesystem::is_regular_file(path, error))
                continue;
            followers_.push_back(std::make_unique<LazySource>(
                ClassPathElement{path, directory ? SourceKind::Directory : SourceKind::Zip, false, {}}, context_));
        }
    }

    ClassPathElement element_;
    std::shared_ptr<LibraryContext> context_;
    std::unique_ptr<ClassStore> opened_;
    std::vector<std::unique_ptr<ClassSource>> followers_;
};

class LibraryClass : public ReflectedClass {
public:
    LibraryClass(std::shared_ptr<ClassGraph> graph, const ClassNode& node) : graph_(std::move(graph)), node_(node) {}

    std::string getName() const override { return className(node_.info.name); }

    std::vector<ReflectedMember> getMethods() const override
    {
        std::vector<ReflectedMember> members;
        const auto& methods = publicMethods(node_);
        members.reserve(methods.size());
        for (const MemberRef& m : methods) {
            checkNamedClasses(*m.owner, *m.method);
            const MethodInfo* bridged = bridgeTarget(*graph_, m.owner->info, *m.method);
            members.emplace_back(methodText(m.owner->info, *m.method),
                                 bridged ? methodText(m.owner->info, *bridged) : std::string());
        }
        return members;
    }

    std::vector<ReflectedMember> getConstructors() const override
    {
        std::vector<ReflectedMember> members;
        if (node_.isInterface())
            return members;
        for (const MethodInfo& m : node_.info.methods)
            if (m.isConstructor()) {
                checkNamedClasses(node_, m);
                members.emplace_back(constructorText(node_.info, m));
            }
        return members;
    }

    ReflectedSupertypes getSupertypes() const override
    {
        ReflectedSupertypes supertypes;
        if (node_.superclass)
            supertypes.superclass = className(node_.superclass->info.name);
        for (const ClassNode* interface : node_.interfaces)
            supertypes.interfaces.push_back(className(interface->info.name));
        return supertypes;
    }

private:
    // Reflection makes an object of each public member, and finds every class its
    // parameters, result and exceptions name; one it cannot find fails the listing
    // (NoClassDefFoundError), as does one that cannot be loaded. The JDK's own members
    // name only classes it holds.
    void checkNamedClasses(const ClassNode& owner, const MethodInfo& method) const
    {
        if (owner.source && owner.source->isJdkLibrary())
            return;
        const auto check = [&](std::string_view internalName) {
            if (!graph_->find(internalName))
                throw ClassLibraryError(graph_->describe(owner) + ": " + className(internalName) + ", which " +
                                        std::string(method.name) + " names, cannot be found (NoClassDefFoundError)");
        };
        // A descriptor's class, arrays' element classes included; primitives name none.
        const auto checkType = [&](std::string_view descriptor) {
            while (descriptor.starts_with('['))
                descriptor.remove_prefix(1);
            if (descriptor.size() > 2 && descriptor.front() == 'L')
                check(descriptor.substr(1, descriptor.size() - 2));
        };
        for (const std::string_view type : parameterDescriptors(method.parameters))
            checkType(type);
        checkType(method.returnType);
        for (const std::string_view exception : owner.info.exceptionsOf(method))
            check(exception);
    }

    std::shared_ptr<ClassGraph> graph_;  // keeps the node alive
    const ClassNode& node_;
};

// An array class, as Class.forName("[I") gives it: no constructors, and the public
// methods of java.lang.Object.
class ArrayClass : public ReflectedClass {
public:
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

// The element class of an array name in Class.forName's form ("[[Ljava.lang.String;"
// gives java.lang.String, "[I" gives "I"); empty when the name is no array name. At
// most 255 dimensions, as the JVM allows.
std::optional<std::string> arrayElement(std::string_view name)
{
    std::size_t dims = 0;
    while (dims < name.size() && name[dims] == '[')
        ++dims;
    if (dims == 0 || dims > 255 || dims == name.size())
        return std::nullopt;
    const std::string_view element = name.substr(dims);
    if (element.size() == 1 && std::string_view("ZBCSIJFD").find(element[0]) != std::string_view::npos)
        return std::string(element);
    if (element.size() > 2 && element.front() == 'L' && element.back() == ';')
        return std::string(element.substr(1, element.size() - 2));
    return std::nullopt;
}

// A class file holds its own name in at most 65535 bytes.
constexpr std::size_t kMaxClassNameBytes = 65535;

// Names the platform's Class.forName rejects: empty segments, "/" or "[" (arrays).
bool isPlausibleBinaryName(std::string_view name)
{
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    return name.find_first_of("/[;") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// The simple names of a typed name (Map.Entry: Map, Entry); none when it cannot name a
// class that way.
std::vector<std::string_view> simpleNamesOf(std::string_view name)
{
    std::vector<std::string_view> parts;
    if (name.size() > kMaxClassNameBytes)
        return parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        if (part.empty() || part.find_first_of("/$[;") != std::string_view::npos || parts.size() == kMaxNestingLevels)
            return {};
        parts.push_back(part);
        if (dot == name.size())
            return parts;
        start = dot + 1;
    }
}

}  // namespace

ClassLibrary::ClassLibrary(std::vector<ClassPathElement> elements, Warn warn)
{
    auto context = std::make_shared<LibraryContext>();
    context->warn = std::move(warn);
    std::vector<std::unique_ptr<ClassSource>> sources;
    sources.reserve(elements.size());
    for (auto& element : elements)
        sources.push_back(std::make_unique<LazySource>(std::move(element), context));
    graph_ = std::make_shared<ClassGraph>(std::move(sources));
    context->graph = graph_.get();
}

ClassLibrary::~ClassLibrary() = default;

std::vector<std::string> ClassLibrary::documentationSourcesFor(std::string_view name)
{
    try {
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
        if (!element || element->starts_with('['))
            throw ClassNotFoundError(std::string(name));
        // The element class must exist under its binary name (java.util.Map$Entry only).
        if (name[name.find_first_not_of('[')] == 'L') {
            std::string internal = *element;
            std::replace(internal.begin(), internal.end(), '.', '/');
            if (!isPlausibleBinaryName(*element) || !graph_->find(internal))
                throw ClassNotFoundError(std::string(name));
        }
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
    if (const std::string broken = graph_->missingObjectProblem(); !broken.empty())
        throw ClassLibraryError(broken);
    throw ClassNotFoundError(std::string(name), reason);
}

const SimpleNameIndex& ClassLibrary::simpleNames()
{
    if (!simpleNames_)
        simpleNames_ = std::make_unique<SimpleNameIndex>(*graph_);
    return *simpleNames_;
}

std::vector<NamedClass> ClassLibrary::classesNamed(std::string_view name)
{
    const std::vector<std::string_view> parts = simpleNamesOf(name);
    if (parts.empty())
        return {};
    return qv::classesNamed(*graph_, simpleNames(), parts);
}

bool ClassLibrary::isPackageRoot(std::string_view name) { return simpleNames().isPackageRoot(name); }

std::vector<std::string> ClassLibrary::listClassNames()
{
    auto names = graph_->classNames();
    for (auto& name : names)
        name = className(name);
    return names;
}

std::shared_ptr<ClassLibrary> openDefaultClassLibrary()
{
    return std::make_shared<ClassLibrary>(defaultLibrary(JavaEnvironment::current()));
}

std::shared_ptr<ClassLibrary> openUserClassLibrary(ClassLibrary::Warn warn)
{
    if (const auto classPath = environmentVariable("CLASSPATH"); classPath && !classPath->empty())
        return openClassPath(*classPath, std::move(warn));
    return std::make_shared<ClassLibrary>(defaultLibrary(JavaEnvironment::current()), std::move(warn));
}

std::shared_ptr<ClassLibrary> openClassPath(std::string_view pathList, ClassLibrary::Warn warn)
{
    return std::make_shared<ClassLibrary>(parseClassPath(pathList, JavaEnvironment::current()), std::move(warn));
}

}  // namespace qv
