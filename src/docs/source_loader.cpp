/*
 * Finds Java source types by class name across source trees and caches each answer, misses
 * included. The trees are opened on the first search. A further set of trees, supplied by the
 * `more_` callback, is fetched at most once, and only after a lookup in the trees at hand fails.
 * The tokens of each file read are cached per tree and file. why_ holds the reasons the last
 * uncached search found nothing. resolveIn maps a type name written in a loaded type's source to a
 * loaded type, trying in turn a qualified name, single imports, enclosing types, the same package,
 * on-demand imports and java.lang.
 */
#include "docs/source_loader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "docs/declaration.h"
#include "docs/page_choice.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// The files of a package read in search of a type declared in another type's file.
constexpr std::size_t kMaxPackageFilesSearched = 500;

// The name of a written type without its type arguments and blanks: "java.util.List".
std::string rawName(std::string_view written)
{
    std::string name = withoutGenerics(written);
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return name;
}

bool startsLowerCase(std::string_view name)
{
    return !name.empty() && std::islower(static_cast<unsigned char>(name.front()));
}

}  // namespace

SourceLoader::SourceLoader(std::vector<std::string> treePaths, MoreTrees more)
    : treePaths_(std::move(treePaths)), more_(std::move(more))
{
}

// Each path pushes one entry, null when its tree can't be opened; the problem is kept and repeated
// in the reasons of every later search.
void SourceLoader::open(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::string problem;
        trees_.push_back(cachedSourceTree(path, &problem));
        if (!trees_.back())
            openProblems_.push_back(problem);
    }
}

const std::vector<std::string>& SourceLoader::moreTrees()
{
    // The callback is asked only once; later calls return the same list.
    if (moreTaken_)
        return moreTrees_;
    moreTaken_ = true;
    if (!more_)
        return moreTrees_;
    for (std::string& path : more_()) {
        // The same file by another path (a link) is searched once.
        const bool had = std::any_of(treePaths_.begin(), treePaths_.end(), [&](const std::string& own) {
            std::error_code error;
            return own == path || std::filesystem::equivalent(pathFromUtf8(own), pathFromUtf8(path), error);
        });
        if (!had) {
            treePaths_.push_back(path);
            moreTrees_.push_back(std::move(path));
        }
    }
    // Before the first search nothing is open yet, and that search opens treePaths_, which now
    // already holds the new paths.
    if (opened_)
        open(moreTrees_);
    // What the new trees may hold was not found before.
    std::erase_if(cache_, [](const auto& kept) { return !kept.second; });
    return moreTrees_;
}

const LoadedType* SourceLoader::loadFromOwnTrees(std::string_view className, bool searchPackage)
{
    return search(className, searchPackage);
}

std::shared_ptr<const JavaTokens> SourceLoader::tokensOf(SourceTree& tree, const std::string& file,
                                                         std::string* problem)
{
    // The newline keeps tree path and file apart in one key; a null result is cached too, so a
    // failing file is not read again, though a later hit sets no problem.
    const std::string key = tree.path() + '\n' + file;
    if (const auto it = files_.find(key); it != files_.end())
        return it->second;
    std::shared_ptr<const JavaTokens> tokens = tree.tokens(file, problem);
    files_.emplace(key, tokens);
    return tokens;
}

const LoadedType* SourceLoader::load(std::string_view className, bool searchPackage)
{
    if (const LoadedType* found = search(className, searchPackage))
        return found;
    // Once the extra trees were taken, a miss is final; otherwise taking them clears the cached
    // misses and the search runs again.
    if (moreTaken_ || !more_)
        return nullptr;
    moreTrees();
    return search(className, searchPackage);
}

const LoadedType* SourceLoader::search(std::string_view className, bool searchPackage)
{
    // A cached answer, null too, is returned without touching why_.
    if (const auto it = cache_.find(className); it != cache_.end())
        return it->second.get();
    if (!opened_) {
        opened_ = true;
        open(treePaths_);
    }
    std::vector<std::string> problems = openProblems_;
    std::vector<std::string> without;
    std::unique_ptr<LoadedType> found;
    // A name isPageClassName rejects searches no tree and is cached as a miss.
    if (isPageClassName(className)) {
        for (const auto& tree : trees_) {
            if (!tree)
                continue;
            std::string problem;
            // The first candidate whose file reads and declares the type at its typePath wins;
            // problem keeps the message of the last file of this tree that failed to read.
            const auto tryCandidates = [&](const std::vector<SourceCandidate>& candidates) {
                for (const SourceCandidate& candidate : candidates) {
                    const auto tokens = tokensOf(*tree, candidate.file, &problem);
                    if (!tokens)
                        continue;
                    std::optional<SourceType> type = readSourceType(*tokens, candidate.typePath);
                    if (!type)
                        continue;
                    found = std::make_unique<LoadedType>();
                    found->name = std::string(className);
                    found->treePath = tree->path();
                    found->file = candidate.file;
                    found->tokens = tokens;
                    found->header = readFileHeader(*tokens);
                    found->type = std::move(*type);
                    return;
                }
            };
            const std::vector<SourceCandidate> named = sourceCandidates(className);
            tryCandidates(named);
            // A type of no file of its own name may be in another file of its package.
            if (!found && searchPackage) {
                std::vector<SourceCandidate> others;
                for (const SourceCandidate& candidate : named) {
                    const std::size_t slash = candidate.file.rfind('/');
                    for (std::string& other :
                         tree->javaFilesIn(slash == std::string::npos ? "" : candidate.file.substr(0, slash)))
                        if (other != candidate.file && others.size() < kMaxPackageFilesSearched)
                            others.push_back({std::move(other), candidate.typePath});
                }
                tryCandidates(others);
            }
            if (found)
                break;
            // A tree is named as lacking the source only when none of its files failed to read.
            if (!problem.empty())
                problems.push_back(problem);
            else
                without.push_back(tree->path());
        }
    }
    why_.clear();
    for (const std::string& problem : problems)
        (why_ += why_.empty() ? "" : "; ") += problem;
    if (!without.empty()) {
        (why_ += why_.empty() ? "" : "; ") += "no source of " + std::string(className) + " in ";
        for (std::size_t i = 0; i < without.size(); ++i)
            (why_ += i == 0 ? "" : ", ") += without[i];
    }
    // The result is stored even when null, so the same miss is answered from the cache next time.
    return cache_.emplace(std::string(className), std::move(found)).first->second.get();
}

const LoadedType* SourceLoader::resolve(const LoadedType& from, std::string_view written)
{
    // The trees at hand first; the library's are asked for only when none of the places
    // the name may stand for is in them.
    if (const LoadedType* found = resolveIn(from, written))
        return found;
    // When the extra trees were already taken or none came, the first miss stands.
    if (moreTaken_ || !more_ || moreTrees().empty())
        return nullptr;
    return resolveIn(from, written);
}

const LoadedType* SourceLoader::resolveIn(const LoadedType& from, std::string_view written)
{
    // "java.util.Map.Entry<K, V>" becomes "java.util.Map.Entry".
    const std::string name = rawName(written);
    if (name.empty())
        return nullptr;
    const std::size_t dot = name.find('.');
    const std::string first = name.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : name.substr(dot);
    // A qualified name.
    if (startsLowerCase(first) && dot != std::string::npos)
        return search(name, false);
    // An import of the class.
    for (const std::string& import : from.header.singleImports)
        if (import == first || import.ends_with("." + first))
            return search(import + rest, false);
    // A type nested in the class or in those around it: p.Outer.Inner.
    for (std::string outer = from.name; !outer.empty();) {
        // For "p.Outer.Inner" and written "X": "p.Outer.Inner.X", then "p.Outer.X"; "p" has no
        // separator left, so the walk stops, as it does at a lower-case segment taken for a
        // package.
        const std::size_t last = outer.find_last_of(".$");
        if (last == std::string::npos || startsLowerCase(std::string_view(outer).substr(last + 1)))
            break;
        if (const LoadedType* nested = search(outer + "." + name, false))
            return nested;
        outer.resize(last);
    }
    // Its package, the packages it imports whole, then java.lang.
    const std::string& package = from.header.packageName;
    // A type in no package is looked up by its bare name.
    if (const LoadedType* same = search(package.empty() ? name : package + "." + name, false))
        return same;
    for (const std::string& import : from.header.onDemandImports)
        if (const LoadedType* imported = search(import + "." + name, false))
            return imported;
    return search("java.lang." + name, false);
}

}  // namespace qv
