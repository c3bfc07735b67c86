#include "docs/member_doc.h"

#include <utility>

#include "docs/doc_line_conversion.h"
#include "docs/page_choice.h"
#include "docs/page_markers.h"
#include "docs/page_reader.h"
#include "docs/signature_line.h"
#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {
namespace {

// What one extraction has gathered: the text and the last line kept in it.
class EntryText {
public:
    void add(std::string_view line)
    {
        const std::string converted = converter_.convert(line);
        const std::string_view kept = trim(converted);
        const bool shortLine = utf16Length(kept) < 4;
        // Of a run of blank or nearly blank lines only the first after a longer one stays.
        if (!(shortLine && lastKeptShort_)) {
            text_.append(converted);
            text_ += '\n';
            lastKeptShort_ = shortLine;
        }
        if (!firstDone_) {
            // The signature line is followed by an empty line.
            text_ += '\n';
            firstDone_ = true;
        }
    }

    // The last line of the entry, which holds the mark that ends it: the text before the
    // mark belongs to the entry, when there is any ("...in this vector.</dd></dl>").
    void addLast(std::string_view line, std::size_t end)
    {
        const std::string_view before = line.substr(0, end);
        if (!trim(visibleText(before)).empty())
            add(before);
    }

    std::string take() { return std::move(text_); }

private:
    DocLineConverter converter_;
    std::string text_;
    bool lastKeptShort_ = true;  // nothing kept yet counts as short
    bool firstDone_ = false;
};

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
    int nesting = 0;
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

}  // namespace

std::string pageClassName(int selectedIndex, std::string_view selectedItem, std::string_view classNameField)
{
    return std::string(selectedIndex > 0 ? trim(selectedItem) : classNameField);
}

std::string extractMemberDoc(std::string_view root, std::string_view className, std::string_view member, int count,
                             std::string_view entry)
{
    return extractMemberDocFromPage(choosePagePath(root, className), member, count, entry);
}

std::string extractMemberDocFromPage(std::string_view pagePath, std::string_view member, int count,
                                     std::string_view entry)
{
    WantedMember wanted;
    wanted.name = simpleMemberName(member);
    wanted.count = count;
    wanted.nested = wanted.name.size() != member.size();
    if (!entry.empty())
        wanted.entry = parseListEntry(entry);
    if (wanted.name.empty())
        return {};
    auto reader = PageReader::open(pagePath);
    if (!reader)
        return {};
    return extract(std::move(*reader), wanted);
}

}  // namespace qv
