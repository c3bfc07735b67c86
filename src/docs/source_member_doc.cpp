#include "docs/source_member_doc.h"

#include <optional>
#include <vector>

#include "docs/declaration.h"
#include "docs/entry_text.h"
#include "docs/page_choice.h"
#include "docs/source_tree.h"
#include "base/text_decoding.h"
#include "javasource/doc_comment.h"
#include "javasource/java_tokens.h"
#include "javasource/source_declarations.h"

namespace qv {
namespace {

// The files of a package read in search of a type declared in another type's file.
constexpr std::size_t kMaxPackageFilesSearched = 500;

// Whether the source's declaration is the member wanted: the list entry's parameter
// types when there is an entry, else the comma count.
bool isWanted(const SourceMember& member, const SourceType& type, std::string_view name,
              const std::optional<Declaration>& entry, int count)
{
    if (member.name != name)
        return false;
    PageSignature signature = readPageSignature(member.signature);
    if (signature.status != PageSignature::Status::Whole)
        return false;
    Declaration& declaration = signature.declaration;
    declaration.typeVariables.insert(declaration.typeVariables.end(), type.typeVariables.begin(),
                                     type.typeVariables.end());
    if (entry)
        return documentsEntry(declaration, *entry);
    return listCommaCount(declaration) == count;
}

std::string entryText(const SourceMember& member, const SourceType& type)
{
    EntryText text;
    for (const std::string& line : entryHtmlLines(member, type))
        text.add(line);
    return text.take();
}

}  // namespace

std::string extractMemberDocFromSources(std::span<const std::string> trees, std::string_view className,
                                        std::string_view member, int count, std::string_view entry, std::string* why)
{
    const std::string_view name = simpleMemberName(member);
    std::optional<Declaration> wantedEntry;
    if (!entry.empty())
        wantedEntry = parseListEntry(entry);
    if (name.empty() || !isPageClassName(className))
        return {};
    std::vector<std::string> problems;  // trees that could not be read
    std::vector<std::string> without;   // trees that hold no source of the class
    for (const std::string& treePath : trees) {
        std::string problem;
        const auto tree = cachedSourceTree(treePath, &problem);
        if (!tree) {
            problems.push_back(problem);
            continue;
        }
        bool declared = false;
        std::vector<SourceCandidate> candidates = sourceCandidates(className);
        // A type of no file of its own name is looked for in the other files of its package.
        const std::size_t named = candidates.size();
        for (std::size_t i = 0; i < named; ++i) {
            const std::string& file = candidates[i].file;
            const std::size_t slash = file.rfind('/');
            for (std::string& other : tree->javaFilesIn(slash == std::string::npos ? "" : file.substr(0, slash)))
                if (other != file && candidates.size() < named + kMaxPackageFilesSearched)
                    candidates.push_back({std::move(other), candidates[i].typePath});
        }
        for (const SourceCandidate& candidate : candidates) {
            std::optional<std::string> source = tree->read(candidate.file, &problem);
            if (!source)
                continue;
            if (!isValidUtf8(*source))
                decodePageLine(*source);  // a source in Latin-1: every byte kept
            const JavaTokens tokens = tokenizeJava(*source);
            const std::optional<SourceType> type = readSourceType(tokens, candidate.typePath);
            if (!type)
                continue;
            for (const SourceMember& declared : type->members)
                if (isWanted(declared, *type, name, wantedEntry, count))
                    return entryText(declared, *type);
            problems.push_back("no declaration of " + std::string(member) + " with " + std::to_string(count) +
                               (count == 1 ? " comma in " : " commas in ") + tree->path() + ": " + candidate.file);
            declared = true;
            break;
        }
        if (declared)
            break;
        if (!problem.empty())
            problems.push_back(problem);
        else
            without.push_back(treePath);
    }
    if (why) {
        why->clear();
        for (const std::string& problem : problems)
            (*why += why->empty() ? "" : "; ") += problem;
        if (!without.empty()) {
            (*why += why->empty() ? "" : "; ") += "no source of " + std::string(className) + " in ";
            for (std::size_t i = 0; i < without.size(); ++i)
                (*why += i == 0 ? "" : ", ") += without[i];
        }
    }
    return {};
}

}  // namespace qv
