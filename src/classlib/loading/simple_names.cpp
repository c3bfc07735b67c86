#include "classlib/loading/simple_names.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "classlib/loading/class_graph.h"
#include "classlib/sources/class_source.h"
#include "classlib/formats/descriptor_text.h"

namespace qv {
namespace {

// The class as a user names it, when it may be named so: its outer classes followed to the
// top-level class, each public and a member of the next (not local or anonymous), and its
// innermost names `parts`.
std::optional<NamedClass> namedClass(ClassGraph& graph, std::string_view internal,
                                     std::span<const std::string_view> parts)
{
    const ClassNode* const found = graph.find(internal);
    const ClassNode* current = found;
    std::vector<std::string_view> names;  // innermost first
    // A hostile chain of InnerClasses entries ends where no real class nests deeper.
    for (int level = 0;; ++level) {
        if (!current || level > kMaxNestingLevels ||
            !isUsableFromOutside(current->info.flags, *current->source, current->info.name))
            return std::nullopt;
        const auto& nesting = current->info.nesting;
        if (!nesting)
            break;
        if (!isPublicMemberClass(nesting->outerName, nesting->simpleName, nesting->flags))
            return std::nullopt;
        names.push_back(nesting->simpleName);
        current = graph.find(nesting->outerName);
    }
    const std::string_view topLevel = current->info.name;
    const std::string_view package = packageOf(topLevel);
    names.push_back(topLevel.substr(package.empty() ? 0 : package.size() + 1));
    if (parts.size() > names.size() || !std::equal(parts.rbegin(), parts.rend(), names.begin()))
        return std::nullopt;
    // The source form, unless forName finds another class by it first (a package p.Outer
    // holding a class Inner beside the nested p.Outer.Inner): then the binary name.
    NamedClass named{className(package), spelledClassName(package, names, '.')};
    if (graph.findDotted(named.name) != found)
        named.name = spelledClassName(package, names, '$');
    return named;
}

// Where the last part of an internal name starts: after its last "/" or "$".
std::size_t lastPartAt(std::string_view name)
{
    std::size_t at = name.size();  // a plain loop: find_last_of calls memchr per character
    while (at > 0 && name[at - 1] != '/' && name[at - 1] != '$')
        --at;
    return at;
}

// Whether the parts before the last one are the names just before the last part of
// `name`, each after a "$" (the outermost after a "/", or at the start).
bool endsWithOuterNames(std::string_view name, std::size_t lastStart, std::span<const std::string_view> parts)
{
    std::size_t end = lastStart;
    for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part) {
        if (end < part->size() + 1 || name[end - 1] != '$' || name.substr(end - 1 - part->size(), part->size()) != *part)
            return false;
        end -= part->size() + 1;
        if (end > 0 && name[end - 1] != '$' && name[end - 1] != '/')
            return false;
    }
    return true;
}

}  // namespace

bool isUsableFromOutside(std::uint16_t flags, ClassSource& source, std::string_view internalName)
{
    return (flags & access::kPublic) != 0 && (flags & access::kSynthetic) == 0 &&
           source.store().exportsPackage(packageOf(internalName));
}

bool isPublicMemberClass(std::string_view outerName, std::string_view simpleName, std::uint16_t flags)
{
    return !outerName.empty() && !simpleName.empty() && (flags & access::kPublic) != 0;
}

std::string spelledClassName(std::string_view package, std::span<const std::string_view> innermostFirst, char nesting)
{
    std::string name = className(package);
    for (auto part = innermostFirst.rbegin(); part != innermostFirst.rend(); ++part) {
        if (!name.empty())
            name += part == innermostFirst.rbegin() ? '.' : nesting;
        name += *part;
    }
    return name;
}

SimpleNameIndex::SimpleNameIndex(ClassGraph& graph)
{
    graph.forEachSource([&](ClassSource& source) {
        if (NameIndex* index = source.store().nameIndex())
            indexedSources_.push_back(index);
        else
            source.store().forEachClass([&](std::string_view name) { add(name); });
    });
}

void SimpleNameIndex::add(std::string_view name)
{
    if (names_.size() + name.size() > std::numeric_limits<std::uint32_t>::max())
        return;  // beyond four gigabytes of names: no library holds so many
    const auto start = static_cast<std::uint32_t>(names_.size());
    entries_.push_back({start, static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(lastPartAt(name))});
    names_ += name;
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos && !packageRoots_.contains(name.substr(0, slash)))
        packageRoots_.emplace(name.substr(0, slash));
}

std::vector<std::string> SimpleNameIndex::candidates(std::span<const std::string_view> parts) const
{
    std::vector<std::string> found;
    if (parts.empty())
        return found;
    std::unordered_set<std::string> seen;  // its own copies: `found` moves its strings as it grows
    const auto consider = [&](std::string_view name, std::size_t lastStart) {
        if (name.substr(lastStart) == parts.back() && endsWithOuterNames(name, lastStart, parts) &&
            seen.emplace(name).second)
            found.emplace_back(name);
    };
    for (NameIndex* index : indexedSources_)
        index->forEachClassEndingIn(parts.back(), [&](std::string_view name) { consider(name, lastPartAt(name)); });
    for (const Entry& entry : entries_)
        consider(std::string_view(names_.data() + entry.start, entry.length), entry.lastStart);
    return found;
}

bool SimpleNameIndex::isPackageRoot(std::string_view first) const
{
    if (packageRoots_.contains(first))
        return true;
    return std::any_of(indexedSources_.begin(), indexedSources_.end(),
                       [&](NameIndex* index) { return index->holdsPackageUnder(first); });
}

std::vector<NamedClass> classesNamed(ClassGraph& graph, const SimpleNameIndex& index,
                                     std::span<const std::string_view> parts)
{
    std::vector<NamedClass> found;
    for (const std::string& internal : index.candidates(parts)) {
        try {
            if (auto named = namedClass(graph, internal, parts))
                found.push_back(std::move(*named));
        } catch (const ClassLibraryError&) {
            // A broken class file among the candidates names no class; the others count.
        }
    }
    return found;
}

}  // namespace qv
