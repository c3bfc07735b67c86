#include "docs/page_markers.h"

#include <algorithm>
#include <array>
#include <span>
#include <initializer_list>

#include "base/text_rules.h"

namespace qv {
namespace {

bool containsAny(std::string_view line, std::initializer_list<std::string_view> marks)
{
    return std::any_of(marks.begin(), marks.end(), [&](std::string_view mark) { return contains(line, mark); });
}

std::size_t firstOf(std::string_view line, std::span<const std::string_view> marks)
{
    std::size_t first = std::string_view::npos;
    for (const std::string_view mark : marks)
        first = std::min(first, line.find(mark));
    return first;
}

// Ends of an entry that every generation writes inside or right after it.
constexpr std::array<std::string_view, 4> kEntryEnds = {"</dl>", "</TR>", "<HR>", "See Also"};

// What follows an entry: the next entry's anchor, which a description may hold too ...
constexpr std::array<std::string_view, 4> kAnchors = {"<a name=", "<A NAME=", "<a id=", "<A ID="};
// ... and a section or the page's foot, which none holds.
constexpr std::array<std::string_view, 6> kSections = {"<section", "</section>", "<!-- =", "<footer", "</main>", "<hr>"};

}  // namespace

bool opensDetails(std::string_view line)
{
    // Anchors of the detail sections: "constructor_detail" (1.2 to 6), "constructor.detail"
    // (7 to 16), "constructor-detail" (17 on), and the 1.1 anchors "constructors", "methods".
    for (const std::string_view kind : {"=\"constructor", "=\"method"}) {
        for (std::size_t at = line.find(kind); at != std::string_view::npos; at = line.find(kind, at + 1)) {
            const std::string_view after = line.substr(at + kind.size());
            if (after.starts_with("s\"") || after.starts_with("_detail\"") || after.starts_with(".detail\"") ||
                after.starts_with("-detail\""))
                return true;
        }
    }
    if (contains(line, "DETAIL") && containsAny(line, {"CONSTRUCTOR DETAIL", "METHOD DETAIL"}))
        return true;
    // A heading, but not a link to it from a table of contents.
    return contains(line, " Detail") && containsAny(line, {"Constructor Detail", "Method Detail"}) &&
           !contains(line, "href=");
}

bool closesDetails(std::string_view line)
{
    // The comments and the foot begin their lines.
    const std::string_view start = trim(line);
    return (start.starts_with("<!--") && containsAny(line, {"END OF CLASS DATA", "START OF BOTTOM NAVBAR"})) ||
           start.starts_with("<footer");
}

bool beginsEntry(std::string_view line)
{
    // A member's anchor or section begins its line.
    const std::string_view start = trim(line);
    return std::any_of(kAnchors.begin(), kAnchors.end(), [&](std::string_view a) { return start.starts_with(a); }) ||
           start.starts_with("<section");
}

bool marksSignatureBlock(std::string_view line)
{
    const std::size_t at = line.find("ignature\"");
    return at != std::string_view::npos &&
           containsAny(line, {"class=\"member-signature\"", "class=\"methodSignature\""});
}

std::size_t entryEndOnSignatureLine(std::string_view line)
{
    return firstOf(line, kEntryEnds);
}

std::size_t entryEndOnLine(std::string_view line, EntryNesting& nesting)
{
    static constexpr std::string_view kOpeners[] = {"<blockquote", "<BLOCKQUOTE", "<table", "<TABLE", "<div", "<DIV"};
    static constexpr std::string_view kClosers[] = {"</blockquote>", "</BLOCKQUOTE>", "</table>", "</TABLE>",
                                                    "</div>",        "</DIV>"};
    const auto startsWithAny = [](std::string_view text, std::span<const std::string_view> marks) {
        return std::any_of(marks.begin(), marks.end(), [&](std::string_view m) { return text.starts_with(m); });
    };
    // The text marks end the entry wherever they stand.
    std::size_t end = std::min(firstOf(line, std::array<std::string_view, 2>{"See Also", "Skip navigation"}),
                               firstOf(line, kSections));
    for (std::size_t at = line.find('<'); at < end; at = line.find('<', at + 1)) {
        const std::string_view rest = line.substr(at);
        if (rest.starts_with("<DL") || rest.starts_with("<DD"))
            nesting.upperCase = true;
        if (startsWithAny(rest, kOpeners)) {
            ++nesting.blocks;
        } else if (startsWithAny(rest, kClosers)) {
            nesting.blocks = std::max(0, nesting.blocks - 1);
        } else if (nesting.blocks > 0) {
            continue;
        } else if (nesting.upperCase && (rest.starts_with("<dl>") || rest.starts_with("<dl "))) {
            ++nesting.authorLists;
        } else if (nesting.authorLists > 0 && rest.starts_with("</dl>")) {
            --nesting.authorLists;
        } else if (startsWithAny(rest, kEntryEnds) || startsWithAny(rest, kAnchors)) {
            return at;
        }
    }
    return end;
}

}  // namespace qv
