#include "classlib/loading/visible_classes.h"

#include <algorithm>

#include "classlib/formats/class_file.h"
#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/class_graph.h"

namespace qv {
namespace {

// How deep supertypes are followed when asking what a class may inherit: deeper than
// any real hierarchy, and a hostile one ends there (taken as a class that may).
constexpr int kMaxInheritanceDepth = 4096;

}  // namespace

VisibleClasses::VisibleClasses(ClassGraph& graph, Skipped skipped, WantedName wanted)
    : graph_(graph), skipped_(std::move(skipped)), wanted_(std::move(wanted))
{
    // The names of the classes in exported packages, each once, the first element's
    // first; every package is noted, for the spelling of nested classes' names.
    std::vector<std::string> candidates;
    std::unordered_set<std::string> seen;
    graph_.forEachSource([&](ClassSource& source) {
        std::string lastPackage;
        bool lastExported = false;
        source.store().forEachClass([&](std::string_view name) {
            const std::string_view package = packageOf(name);
            if (package != lastPackage) {  // the stores list a package's classes together, mostly
                lastPackage = package;
                packages_.emplace(package);
                lastExported = source.store().exportsPackage(package);
            }
            if (lastExported && seen.emplace(name).second)
                candidates.emplace_back(name);
        });
    });
    for (const std::string& name : candidates)
        if (auto named = visibleClass(name))
            classes_.push_back(std::move(*named));
    for (const VisibleClass& cls : classes_)
        visible_.insert(cls.internalName);
}

VisibleClasses::Glanced& VisibleClasses::glanced(const std::string& internalName)
{
    auto [found, added] = glanced_.try_emplace(internalName);
    Glanced& entry = found->second;
    if (!added)
        return entry;
    ClassBytes bytes;
    ClassSource* source = nullptr;
    try {
        source = graph_.readFirstHeld(internalName, bytes);
        if (!source)
            return entry;
        entry.source = source;
        bool declaresWanted = false;
        ClassGlance glance = glanceAtClassFile(bytes.bytes, [&](std::uint16_t flags, std::string_view name) {
            if (wanted_ && !declaresWanted && (flags & access::kPublic) && !name.starts_with('<'))
                declaresWanted = wanted_(name);
        });
        if (glance.name != internalName) {
            skipped_(source->describe(internalName) + ": holds class " + className(glance.name) + ", not " +
                     className(internalName));
            return entry;
        }
        entry.glance = std::move(glance);
        entry.declaresWanted = declaresWanted;
    } catch (const FormatError& e) {
        skipped_(source->describe(internalName) + ": " + e.what());
    } catch (const ClassLibraryError& e) {
        skipped_(e.what());
    }
    return entry;
}

std::optional<VisibleClass> VisibleClasses::visibleClass(const std::string& internalName)
{
    std::vector<std::string> names;  // innermost first
    std::string current = internalName;
    // A hostile chain of InnerClasses entries ends where no real class nests deeper.
    for (int level = 0;; ++level) {
        const Glanced& entry = glanced(current);
        if (!entry.glance || level > kMaxNestingLevels)
            return std::nullopt;
        const ClassGlance& glance = *entry.glance;
        if (!(glance.flags & access::kPublic) || (glance.flags & access::kSynthetic) ||
            !entry.source->store().exportsPackage(packageOf(current)))
            return std::nullopt;
        if (!glance.nesting)
            break;
        const ClassGlance::Nesting& nesting = *glance.nesting;
        if (nesting.outerName.empty() || nesting.simpleName.empty() || !(nesting.flags & access::kPublic))
            return std::nullopt;
        names.push_back(nesting.simpleName);
        current = nesting.outerName;
    }
    const std::string_view package = packageOf(current);
    names.push_back(current.substr(package.empty() ? 0 : package.size() + 1));

    VisibleClass visible{{className(package), {}}, internalName, names.front()};
    const auto spelled = [&](char nesting) {
        std::string name = visible.named.packageName;
        for (auto part = names.rbegin(); part != names.rend(); ++part) {
            if (!name.empty())
                name += part == names.rbegin() ? '.' : nesting;
            name += *part;
        }
        return name;
    };
    visible.named.name = spelled('.');
    // The source form, unless a look-up finds another class by it first (a package
    // p.Outer holding a class Inner beside the nested p.Outer.Inner): then the binary
    // name. Only a package named as an outer class can do that; then the look-up is asked.
    std::string asPackage(package);
    bool packageLikeOuter = false;
    for (auto part = names.rbegin(); part + 1 != names.rend() && !packageLikeOuter; ++part) {
        (asPackage += asPackage.empty() ? "" : "/") += *part;
        packageLikeOuter = packages_.contains(asPackage);
    }
    try {
        if (packageLikeOuter && graph_.findDotted(visible.named.name) != graph_.find(internalName))
            visible.named.name = spelled('$');
    } catch (const ClassLibraryError&) {
        // A class that cannot be loaded keeps the source form; its look-up says why.
    }
    return visible;
}

bool VisibleClasses::mayHaveWanted(std::string_view internalName)
{
    return !wanted_ || mayHaveWanted(std::string(internalName), 0);
}

bool VisibleClasses::mayHaveWanted(const std::string& internalName, int depth)
{
    Glanced& entry = glanced(internalName);
    using Inherits = Glanced::Inherits;
    switch (entry.inherits) {
    case Inherits::Yes:
        return true;
    case Inherits::No:
    case Inherits::Asking:  // a cycle of supertypes: its load will say so
        return false;
    case Inherits::Unknown:
        break;
    }
    if (!entry.glance)
        return entry.source != nullptr;  // a broken class may: its load tells
    if (depth > kMaxInheritanceDepth)
        return true;
    entry.inherits = Inherits::Asking;
    bool may = entry.declaresWanted;
    // The entry stays where it is: the map's nodes do not move as it grows.
    const ClassGlance& glance = *entry.glance;
    if (!may && !glance.superName.empty())
        may = mayHaveWanted(glance.superName, depth + 1);
    for (std::size_t i = 0; !may && i < glance.interfaces.size(); ++i)
        may = mayHaveWanted(glance.interfaces[i], depth + 1);
    entry.inherits = may ? Inherits::Yes : Inherits::No;
    return may;
}

}  // namespace qv
