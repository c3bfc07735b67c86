#include "docs/member_doc.h"

#include <optional>
#include <utility>

#include "docs/declaration.h"
#include "docs/doc_line_conversion.h"
#include "docs/page_choice.h"
#include "docs/page_markers.h"
#include "docs/page_reader.h"
#include "docs/text_decoding.h"
#include "signatures/text_rules.h"
#include "signatures/utf8.h"

namespace qv {
namespace {

// A signature set one parameter per line is read on as far as its ")", within these
// bounds: no real signature comes near them.
constexpr int kMaxSignatureLines = 300;
constexpr std::size_t kMaxSignatureBytes = 64 * 1024;

// The lines of a page in order, decoded, with room to put one back.
class PageLines {
public:
    explicit PageLines(PageReader reader) : reader_(std::move(reader)) {}

    bool next(std::string& line)
    {
        if (pending_) {
            line = std::move(*pending_);
            pending_.reset();
            return true;
        }
        if (reader_.next(line) != PageReader::Status::Line)
            return false;
        decodePageLine(line);
        return true;
    }

    void putBack(std::string line) { pending_ = std::move(line); }

private:
    PageReader reader_;
    std::optional<std::string> pending_;
};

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

// Which member is wanted: its simple name and either its list entry, whose parameter
// types tell overloads apart, or only the comma count of that entry.
struct WantedMember {
    std::string_view name;
    std::optional<Declaration> entry;
    int count = 0;
    bool nested = false;  // named Outer$name: a member of a nested class
};

// Joins the lines that follow a signature whose parameter list goes on, up to its ")".
// False when the page ends first or the signature is past all bounds.
bool readRestOfSignature(PageLines& lines, std::string& line, PageSignature& signature)
{
    std::string more;
    for (int joined = 0; signature.status == PageSignature::Status::Unclosed; ++joined) {
        if (joined == kMaxSignatureLines || line.size() > kMaxSignatureBytes || !lines.next(more))
            return false;
        line += ' ';
        line += trim(more);
        signature = readPageSignature(visibleText(line));
    }
    return signature.status == PageSignature::Status::Whole;
}

// Whether the complete signature on `line` is the wanted member's. Without its list entry,
// the comma count decides; a throws clause on the next line counts too.
bool isWanted(const PageSignature& signature, const WantedMember& wanted, PageLines& lines)
{
    const Declaration& page = signature.declaration;
    if (wanted.entry)
        return documentsEntry(page, *wanted.entry);
    Declaration counted = page;
    std::string next;
    if (signature.throwsMayFollow && listCommaCount(counted) != wanted.count && lines.next(next)) {
        counted.thrown = thrownNames(visibleText(next)).value_or(0);
        lines.putBack(std::move(next));
    }
    const int count = listCommaCount(counted);
    // The constructor of an inner class has one parameter more in the member list.
    return count == wanted.count || (wanted.nested && page.constructor && count + 1 == wanted.count);
}

// Whether `line` (joined with the lines its signature runs on) is the signature line of the
// wanted member. Only a declaration counts: after a member's anchor, with "public", or in
// a signature block; and the name before its "(" must be the member's whole name.
bool isSignatureLine(std::string& line, bool afterEntryStart, const WantedMember& wanted, PageLines& lines)
{
    if (!contains(line, wanted.name) || !contains(line, "("))
        return false;
    PageSignature signature = readPageSignature(visibleText(line));
    if (signature.status == PageSignature::Status::NotOne || signature.declaration.name != wanted.name)
        return false;
    if (!signature.declaration.isPublic && !afterEntryStart && !marksSignatureBlock(line))
        return false;
    if (signature.status == PageSignature::Status::Unclosed && !readRestOfSignature(lines, line, signature))
        return false;
    return isWanted(signature, wanted, lines);
}

std::string extract(PageReader reader, const WantedMember& wanted)
{
    PageLines lines(std::move(reader));
    EntryText entry;
    bool inDetails = false;
    bool afterEntryStart = false;  // a member's anchor came, and no declaration since
    std::string line;
    std::string continuation;
    while (lines.next(line)) {
        // A line broken after a comma is read with its next line, once.
        if (!line.empty() && line.back() == ',') {
            if (!lines.next(continuation))
                break;
            line += ' ';
            line += trim(continuation);
        }
        if (inDetails && isSignatureLine(line, afterEntryStart, wanted, lines)) {
            if (const std::size_t end = entryEndOnSignatureLine(line); end != std::string::npos) {
                entry.addLast(line, end);
                break;
            }
            entry.add(line);
            while (lines.next(line)) {
                if (const std::size_t end = entryEndOnLine(line); end != std::string::npos) {
                    entry.addLast(line, end);
                    break;
                }
                entry.add(line);
            }
            break;
        }
        if (beginsEntry(line))
            afterEntryStart = true;
        else if (afterEntryStart && contains(line, "(") && !trim(visibleText(line)).starts_with("@"))
            afterEntryStart = false;  // the entry's signature went by; annotations come before it
        if (opensDetails(line))
            inDetails = true;
        else if (closesDetails(line))
            inDetails = false;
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
