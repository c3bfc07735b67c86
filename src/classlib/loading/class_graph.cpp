#include "classlib/loading/class_graph.h"

#include "classlib/loading/load_rules.h"

#include <algorithm>
#include <unordered_set>

#include "classlib/reflection/class_reflection.h"
#include "classlib/formats/descriptor_text.h"

namespace qv {

std::string_view packageOf(std::string_view internalName)
{
    const std::size_t slash = internalName.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : internalName.substr(0, slash);
}

bool isValidInternalName(std::string_view name)
{
    if (name.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.find_first_of(".;[") != std::string_view::npos)
            return false;
        if (end == name.size())
            return true;
        start = end + 1;
    }
}

ClassGraph::ClassGraph(std::vector<std::unique_ptr<ClassSource>> sources) : sources_(std::move(sources)) {}

std::string ClassGraph::describe(const ClassNode& node) const { return node.source->describe(node.info.name); }

void ClassGraph::insertFollowers(std::size_t index)
{
    auto followers = sources_[index]->takeFollowers();
    sources_.insert(sources_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::make_move_iterator(followers.begin()),
                    std::make_move_iterator(followers.end()));
}

bool ClassGraph::jdkOwnsPackage(std::string_view internalName)
{
    const std::string_view package = packageOf(internalName);
    if (package.empty())
        return false;
    // The JVM loads no java.* class from a class path, whatever the JDK.
    if (package == "java" || package.starts_with("java/"))
        return true;
    for (const auto& source : sources_)
        if (source->isJdkLibrary() && source->store().ownsPackage(package))
            return true;
    return false;
}

ClassSource* ClassGraph::readFirstHeld(std::string_view internalName, ClassBytes& out)
{
    if (!isValidInternalName(internalName))
        return nullptr;
    std::optional<bool> jdkOwned;  // asked when a class path element first holds the class
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        ClassSource& source = *sources_[i];
        bool held = false;
        try {
            held = source.store().read(internalName, out);
        } catch (const ClassOutOfReach& e) {
            if (missReason_.empty())
                missReason_ = e.what();
        }
        insertFollowers(i);
        if (!held)
            continue;
        // A class of a package of the JDK's modules comes from the JDK only.
        if (!source.isJdkLibrary()) {
            if (!jdkOwned)
                jdkOwned = jdkOwnsPackage(internalName);
            if (*jdkOwned)
                continue;
        }
        return &source;
    }
    return nullptr;
}

ClassNode* ClassGraph::load(std::string_view internalName)
{
    if (auto found = nodes_.find(internalName); found != nodes_.end())
        return found->second.get();
    ClassSource* const source = readFirstHeld(internalName, scratch_);
    if (!source)
        return nullptr;
    auto node = std::make_unique<ClassNode>();
    node->source = source;
    try {
        node->info = parseClassFile(scratch_.bytes, strings_);
    } catch (const FormatError& e) {
        throw ClassLibraryError(source->describe(internalName) + ": " + e.what());
    }
    if (node->info.name != internalName)
        throw ClassLibraryError(source->describe(internalName) + ": holds class " + className(node->info.name) +
                                ", not " + className(internalName));
    if (const std::string problem = classFileVersionProblem(node->info, [this] { return supportedMajorVersion(); }); !problem.empty())
        throw ClassLibraryError(source->describe(internalName) + ": " + problem);
    if (!source->isJdkLibrary())
        checkSealing(*source, internalName);
    // The class may have been loaded meanwhile (an element opened on the way asks for
    // java.lang.Object): the first stays, as nodes are pointed at.
    const std::string_view name = node->info.name;
    return nodes_.try_emplace(name, std::move(node)).first->second.get();
}

const ClassNode& ClassGraph::resolve(const ClassNode& from, std::string_view name, const char* role, int depth)
{
    ClassNode* node = load(name);
    if (!node)
        throw ClassLibraryError(describe(from) + ": " + role + " " + className(name) + " not found");
    link(*node, depth + 1);
    return *node;
}

ClassLibraryError ClassGraph::tooDeep(const ClassNode& node) const
{
    return ClassLibraryError(describe(node) + ": supertypes nested more than " + std::to_string(kMaxHierarchyDepth) +
                             " levels deep");
}

void ClassGraph::link(ClassNode& node, int depth)
{
    switch (node.state) {
    case ClassNode::State::Linked:
        return;
    case ClassNode::State::Failed:
        throw ClassLibraryError(node.failure);
    case ClassNode::State::Linking:
        throw ClassLibraryError(describe(node) + ": class " + className(node.info.name) +
                                " is its own supertype (a cycle of superclasses or interfaces)");
    case ClassNode::State::Loaded:
        break;
    }
    node.state = ClassNode::State::Linking;
    try {
        if (depth > kMaxHierarchyDepth)
            throw tooDeep(node);
        // An interface names java.lang.Object as its superclass but inherits nothing from it.
        if (!node.info.superName.empty() && !node.isInterface())
            node.superclass = &resolve(node, node.info.superName, "superclass", depth);
        node.interfaces.reserve(node.info.interfaces.size());
        for (const std::string_view name : node.info.interfaces)
            node.interfaces.push_back(&resolve(node, name, "interface", depth));
        checkSupertypes(node, describe(node));
        // The height over all look-ups: a hierarchy built up in steps stays as bounded as
        // one linked at once.
        node.height = node.heightFromSupertypes();
        if (node.height > kMaxHierarchyDepth)
            throw tooDeep(node);
    } catch (const ClassLibraryError& e) {
        node.state = ClassNode::State::Failed;
        node.failure = e.what();
        node.superclass = nullptr;
        node.interfaces.clear();
        throw;
    }
    node.state = ClassNode::State::Linked;
}

int ClassGraph::supportedMajorVersion()
{
    if (!supportedMajor_) {
        supportedMajor_ = 0;
        // Read from the JDK's own elements rather than loaded: this is asked while a class
        // loads, also while java.lang.Object does (an element opened on the way needs the
        // release). Its class-file major version is at bytes 6 and 7.
        ClassBytes object;
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            if (!sources_[i]->isJdkLibrary())
                continue;
            try {
                if (!sources_[i]->store().read("java/lang/Object", object))
                    continue;
                if (object.bytes.size() >= 8)
                    supportedMajor_ = readU2(object.bytes, 6);
            } catch (const ClassOutOfReach&) {
            } catch (const ClassLibraryError&) {
                // the look-up of Object itself reports it
            }
            break;
        }
    }
    return *supportedMajor_;
}

// A package that a jar seals takes classes from that jar only; a package met unsealed
// cannot be sealed later. The class path's packages are defined as their classes load.
void ClassGraph::checkSealing(ClassSource& source, std::string_view internalName)
{
    const std::string package(packageOf(internalName));
    if (package.empty())
        return;
    const auto [definition, first] = packages_.try_emplace(package, PackageDefinition{&source, false});
    if (first) {
        definition->second.sealed = source.store().sealsPackage(package);
        return;
    }
    if (definition->second.source == &source)
        return;
    if (definition->second.sealed)
        throw ClassLibraryError(source.describe(internalName) + ": sealing violation: package " + className(package) +
                                " is sealed");
    if (source.store().sealsPackage(package))
        throw ClassLibraryError(source.describe(internalName) + ": sealing violation: can't seal package " +
                                className(package) + ": already loaded");
}

const ClassNode* ClassGraph::find(std::string_view internalName)
{
    missReason_.clear();
    ClassNode* node = load(internalName);
    if (node)
        link(*node, 0);
    return node;
}

std::string ClassGraph::missingObjectProblem()
{
    if (!missingObjectProblem_) {
        // Set only once the look-up of Object has answered: a broken Object throws, and
        // throws again at the next miss.
        std::string problem;
        const auto jdk = std::find_if(sources_.begin(), sources_.end(), [](const auto& s) { return s->isJdkLibrary(); });
        if (jdk != sources_.end() && !find("java/lang/Object"))
            problem = (*jdk)->describe("java/lang/Object") + ": not found; a class library without java.lang.Object is broken";
        missingObjectProblem_ = std::move(problem);
    }
    return *missingObjectProblem_;
}

const ClassNode* ClassGraph::findDotted(std::string_view dottedName, std::string* whyMissed)
{
    std::string internal(dottedName);
    std::replace(internal.begin(), internal.end(), '.', '/');
    std::size_t dot = internal.size();
    for (int nesting = 0; nesting <= kMaxNestingLevels; ++nesting) {
        if (const ClassNode* node = find(internal))
            return node;
        if (whyMissed && whyMissed->empty())
            *whyMissed = missReason();
        dot = internal.rfind('/', dot - 1);
        if (dot == std::string::npos)
            break;
        internal[dot] = '$';
    }
    return nullptr;
}

void ClassGraph::forEachSource(const std::function<void(ClassSource&)>& visit)
{
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        visit(*sources_[i]);
        insertFollowers(i);
    }
}

std::vector<std::string> ClassGraph::classNames()
{
    std::unordered_set<std::string> seen;
    std::vector<std::string> names;
    forEachSource([&](ClassSource& source) {
        source.store().forEachClass([&](std::string_view name) {
            if (seen.emplace(name).second && (source.isJdkLibrary() || !jdkOwnsPackage(name)))
                names.emplace_back(name);
        });
    });
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qv
