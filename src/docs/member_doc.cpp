#include "docs/member_doc.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "docs/doc_line_conversion.h"
#include "docs/entry_text.h"
#include "docs/inheritance_order.h"
#include "docs/page_archive.h"
#include "docs/page_choice.h"
#include "docs/page_markers.h"
#include "docs/page_reader.h"
#include "docs/signature_line.h"
#include "docs/source_loader.h"
#include "docs/source_member_doc.h"
#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {
namespace {

// The next line of the page. A line broken after a comma is read with its next line,
// once. Later javadoc breaks a list of type parameters after a comma and a "<wbr>" tag;
// all of its lines are read, since the member's name follows it, within the bounds of a
// signature. False at the end of the page, also when it ends instead of giving the rest
// of a broken line.
bool nextJoinedLine(PageLines& lines, std::string& line)
{
    if (!lines.next(line))
        return false;
    std::string continuation;
    bool joined = false;
    for (int joins = 0;
         (line.ends_with(",<wbr>") && line.size() <= kMaxSignatureBytes) || (!joined && line.ends_with(','));
         ++joins) {
        if (joins == kMaxSignatureLines || !lines.next(continuation))
            return false;
        joined = true;
        line += ' ';
        line += trim(continuation);
    }
    return true;
}

// Reads the entry whose signature is `line` up to its end.
void readEntry(PageLines& lines, std::string& line, EntryText& entry)
{
    if (const std::size_t end = entryEndOnSignatureLine(line); end != std::string::npos) {
        entry.addLast(line, end);
        return;
    }
    entry.add(line);
    EntryNesting nesting;
    while (nextJoinedLine(lines, line)) {
        if (const std::size_t end = entryEndOnLine(line, nesting); end != std::string::npos) {
            entry.addLast(line, end);
            return;
        }
        entry.add(line);
    }
}

std::string extract(PageReader reader, const WantedMember& wanted)
{
    PageLines lines(std::move(reader));
    EntryText entry;
    bool inDetails = false;
    DeclarationPlace place;
    std::string line;
    while (nextJoinedLine(lines, line)) {
        if (inDetails && isSignatureLine(line, place.blockStart(), place.here(), wanted, lines)) {
            std::string signatureLine = place.withBlockStart(line);
            // The documented annotations the page shows above the signature, at its head.
            if (!place.annotations().empty())
                signatureLine.insert(0, escapeHtml(place.annotations()) + ' ');
            readEntry(lines, signatureLine, entry);
            break;
        }
        // Declarations are looked for in the details only.
        if (inDetails)
            place.passed(line);
        inDetails = inDetails ? !closesDetails(line) : opensDetails(line);
    }
    return entry.take();
}

std::string extractFromPage(PageReader reader, std::string_view member, int count, std::string_view entry)
{
    WantedMember wanted;
    wanted.name = simpleMemberName(member);
    wanted.count = count;
    wanted.nested = wanted.name.size() != member.size();
    if (!entry.empty())
        wanted.entry = parseListEntry(entry);
    if (wanted.name.empty())
        return {};
    return extract(std::move(reader), wanted);
}

// The entry from the first of `trees` that is an archive of pages holding the class's
// page; nullopt when none is.
std::optional<std::string> fromPageArchives(const std::vector<std::string>& trees, std::string_view className,
                                            std::string_view member, int count, std::string_view entry,
                                            std::string* why, DocOrigin* origin)
{
    for (const std::string& tree : trees) {
        const auto archive = cachedPageArchive(tree);
        const std::string inArchive = archive ? archive->pageOf(className) : std::string();
        if (inArchive.empty())
            continue;
        std::string problem;
        if (auto reader = archive->openPage(inArchive, &problem)) {
            if (origin)
                *origin = {"page archive", tree, inArchive};
            return extractFromPage(std::move(*reader), member, count, entry);
        }
        if (why)
            *why = problem;
        return std::string();
    }
    return std::nullopt;
}

// The entry from the page of the class under the root, or archived in it; nullopt when
// there is no such page.
std::optional<std::string> fromRootPages(std::string_view root, std::string_view className, std::string_view member,
                                         int count, std::string_view entry, std::string* why, DocOrigin* origin)
{
    if (const std::string page = choosePagePath(root, className); !page.empty())
        if (auto reader = PageReader::open(page)) {
            if (origin)
                *origin = {"page", page, {}};
            return extractFromPage(std::move(*reader), member, count, entry);
        }
    if (root.empty())
        return std::nullopt;
    return fromPageArchives({std::string(root)}, className, member, count, entry, why, origin);
}

// Whether the class has a page under the root, or archived in it.
bool hasRootPage(std::string_view root, std::string_view className)
{
    if (const std::string page = choosePagePath(root, className); !page.empty() && PageReader::open(page))
        return true;
    if (root.empty())
        return false;
    const auto archive = cachedPageArchive(std::string(root));
    return archive && !archive->pageOf(className).empty();
}

// "Map" for java.util.Map, "Map.Entry" for java.util.Map$Entry.
std::string shownTypeName(std::string_view binaryName)
{
    const std::size_t dot = binaryName.rfind('.');
    return replaced(binaryName.substr(dot == std::string_view::npos ? 0 : dot + 1), '$', '.');
}

// The entry of the member on the page of the first supertype that has one, in javadoc's
// order, with the line that says where it was copied from.
std::optional<std::string> fromSupertypePages(std::string_view root, std::string_view className,
                                              std::string_view member, int count, std::string_view entry,
                                              const SupertypesOf& supertypesOf, DocOrigin* origin)
{
    struct Reached {
        std::string name;
        bool isInterface;
    };
    // Each class's supertypes are asked for once.
    std::map<std::string, std::optional<DirectSupertypes>, std::less<>> known;
    const auto supertypes = [&](const std::string& name) -> const std::optional<DirectSupertypes>& {
        auto it = known.find(name);
        if (it == known.end())
            it = known.emplace(name, supertypesOf(name)).first;
        return it->second;
    };
    SupertypeGraph<Reached> graph;
    graph.superclass = [&](const Reached& from) -> std::optional<Reached> {
        const auto& direct = supertypes(from.name);
        if (!direct || direct->superclass.empty())
            return std::nullopt;
        return Reached{direct->superclass, false};
    };
    graph.interfaces = [&](const Reached& from) {
        std::vector<Reached> interfaces;
        if (const auto& direct = supertypes(from.name))
            for (const std::string& interface : direct->interfaces)
                interfaces.push_back({interface, true});
        return interfaces;
    };
    graph.name = [](const Reached& reached) { return reached.name; };
    // A method keeps its simple name up the hierarchy; constructors are not inherited.
    const std::string_view name = simpleMemberName(member);
    std::optional<std::string> found;
    walkSupertypes(Reached{std::string(className), false}, graph, [&](const Reached& super, bool) {
        std::optional<std::string> text = fromRootPages(root, super.name, name, count, entry, nullptr, origin);
        if (!text || text->empty())
            return false;
        const std::string line = "   Description copied from " + std::string(super.isInterface ? "interface" : "class") +
                                 ": " + shownTypeName(super.name) + "\n";
        // After the signature, and the throws clause a page may set on a line of its own.
        std::size_t afterSignature = text->find("\n\n");
        if (afterSignature == std::string::npos) {
            text->append("\n" + line);
        } else {
            afterSignature += 2;
            while (afterSignature < text->size() && trim(std::string_view(*text).substr(afterSignature)).starts_with("throws ")) {
                const std::size_t end = text->find('\n', afterSignature);
                afterSignature = end == std::string::npos ? text->size() : end + 1;
            }
            text->insert(afterSignature, line);
        }
        found = std::move(text);
        return true;
    });
    return found;
}

}  // namespace

std::string pageClassName(int selectedIndex, std::string_view selectedItem, std::string_view classNameField)
{
    return std::string(selectedIndex > 0 ? trim(selectedItem) : classNameField);
}

std::string extractMemberDoc(std::string_view root, std::string_view className, std::string_view member, int count,
                             std::string_view entry, const LibrarySources& librarySources, std::string* why,
                             DocOrigin* origin)
{
    if (auto text = fromRootPages(root, className, member, count, entry, why, origin))
        return std::move(*text);
    // No page: the root may hold sources.
    std::vector<std::string> rootTrees;
    if (!root.empty())
        rootTrees.emplace_back(root);
    SourceLoader loader(rootTrees, librarySources);
    // Else what came with the class's library: its archives of pages, then its sources.
    if (!loader.loadFromOwnTrees(className, true))
        if (auto text = fromPageArchives(loader.moreTrees(), className, member, count, entry, why, origin))
            return std::move(*text);
    std::string text = extractMemberDocFromSources(loader, className, member, count, entry, why);
    if (origin && !text.empty())
        if (const LoadedType* type = loader.load(className, true))
            *origin = {"source", type->treePath, type->file};
    return text;
}

std::optional<std::string> extractInheritedMemberDoc(std::string_view root, std::string_view className,
                                                     std::string_view member, int count, std::string_view entry,
                                                     const SupertypesOf& supertypesOf, DocOrigin* origin)
{
    if (!supertypesOf || !hasRootPage(root, className))
        return std::nullopt;
    DocOrigin found;
    auto text = fromSupertypePages(root, className, member, count, entry, supertypesOf, &found);
    if (text && origin)
        *origin = std::move(found);
    return text;
}

std::string extractMemberDocFromPage(std::string_view pagePath, std::string_view member, int count,
                                     std::string_view entry)
{
    auto reader = PageReader::open(pagePath);
    if (!reader)
        return {};
    return extractFromPage(std::move(*reader), member, count, entry);
}

}  // namespace qv
