#include "classlib/loading/visible_classes.h"

#include <algorithm>

#include "classlib/formats/class_file.h"
#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/class_graph.h"
#include "classlib/loading/simple_names.h"

namespace qv {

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
    // The glances stay where they are as the map grows, and the names point into them.
    std::vector<std::string_view> names;  // innermost first
    std::string_view current = internalName;
    // A hostile chain of InnerClasses entries ends where no real class nests deeper.
    for (int level = 0;; ++level) {
        const Glanced& entry = glanced(std::string(current));
        if (!entry.glance || level > kMaxNestingLevels ||
            !isUsableFromOutside(entry.glance->flags, *entry.source, entry.glance->name))
            return std::nullopt;
        const auto& nesting = entry.glance->nesting;
        if (!nesting)
            break;
        if (!isPublicMemberClass(nesting->outerName, nesting->simpleName, nesting->flags))
            return std::nullopt;
        names.push_back(nesting->simpleName);
        current = nesting->outerName;
    }
    const std::string_view package = packageOf(current);
    names.push_back(current.substr(package.empty() ? 0 : package.size() + 1));

    VisibleClass visible{{className(package), spelledClassName(package, names, '.')}, internalName,
                         std::string(names.front())};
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
            visible.named.name = spelledClassName(package, names, '$');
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
    if (depth > kMaxHierarchyDepth)
        return true;  // a hostile depth: the class's load tells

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
