#include "docs/member_doc.h"

#include <algorithm>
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

// The next line of the page. A line broken after a comma is read with its next line,
// once. Later javadoc breaks a list of type parameters after a comma and a "<wbr>" tag;
// all of its lines are read, since the member's name follows it. False at the end of the
// page, also when it ends instead of giving the rest of a broken line.
bool nextJoinedLine(PageLines& lines, std::string& line)
{
    if (!lines.next(line))
        return false;
    std::string continuation;
    bool joined = false;
    for (int joins = 0; line.ends_with(",<wbr>") || (!joined && line.ends_with(',')); ++joins) {
        if (joins == kMaxSignatureLines || !lines.next(continuation))
            return false;
        joined = true;
        line += ' ';
        line += trim(continuation);
    }
    return true;
}

// The text of a signature as read for its declaration: the lines of its block before it
// and the line itself, without tags, and without the superscripts that mark a preview
// type ("GuardedPatternTree<sup>PREVIEW</sup> node").
std::string signatureText(std::string_view start, std::string_view line)
{
    std::string text(start);
    text += ' ';
    text += line;
    for (std::size_t open = text.find("<sup>"); open != std::string::npos; open = text.find("<sup>", open)) {
        const std::size_t close = text.find("</sup>", open);
        if (close == std::string::npos)
            break;
        text.erase(open, close + 6 - open);
    }
    return visibleText(text);
}

// Joins the lines that follow a signature whose parameter list goes on, up to its ")".
// `start` is what stands before the line in its signature block. False when the page
// ends first or the signature is past all bounds.
bool readRestOfSignature(PageLines& lines, std::string& line, std::string_view start, PageSignature& signature)
{
    std::string more;
    for (int joined = 0; signature.status == PageSignature::Status::Unclosed; ++joined) {
        if (joined == kMaxSignatureLines || line.size() > kMaxSignatureBytes || !lines.next(more))
            return false;
        line += ' ';
        line += trim(more);
        signature = readPageSignature(signatureText(start, line));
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
// wanted member; `start` is what stands before it in its signature block. Only a
// declaration counts: with "public", or in a declaration's place (after a member's anchor,
// inside a signature block); and the name before its "(" must be the member's whole name.
bool isSignatureLine(std::string& line, std::string_view start, bool declarationPlace, const WantedMember& wanted,
                     PageLines& lines)
{
    if (!contains(line, wanted.name) || !contains(line, "("))
        return false;
    PageSignature signature = readPageSignature(signatureText(start, line));
    if (signature.status == PageSignature::Status::NotOne || signature.declaration.name != wanted.name)
        return false;
    if (!signature.declaration.isPublic && !declarationPlace && !marksSignatureBlock(line) &&
        !marksSignatureBlock(start))
        return false;
    if (signature.status == PageSignature::Status::Unclosed && !readRestOfSignature(lines, line, start, signature))
        return false;
    return isWanted(signature, wanted, lines);
}

// Where on the page a declaration may stand without "public": after a member's anchor,
// or in a signature block. A signature block of later javadoc may set the type
// parameters, annotations and modifiers on lines of their own before the name; those
// lines, annotations left out, are kept to stand before the name's line.
class DeclarationPlace {
public:
    bool here() const { return afterEntryStart_ || inSignatureBlock_; }

    // The lines of the signature block that came before this one.
    const std::string& blockStart() const { return blockStart_; }

    // The line with the lines of its signature block that came before it.
    std::string withBlockStart(const std::string& line) const
    {
        return blockStart_.empty() ? line : blockStart_ + ' ' + std::string(trim(line));
    }

    // Takes in a line that is no wanted signature.
    void passed(const std::string& line)
    {
        if (beginsEntry(line)) {
            afterEntryStart_ = true;
        } else if (afterEntryStart_ && contains(line, "(")) {
            // The entry's signature went by; annotations come before it.
            const std::string visible = visibleText(line);
            if (contains(visible, "(") && !trim(visible).starts_with("@"))
                afterEntryStart_ = false;
        }
        if (marksSignatureBlock(line)) {
            inSignatureBlock_ = true;
            blockStart_.clear();
        }
        if (!inSignatureBlock_)
            return;
        const std::string visible = visibleText(line);
        const std::string_view text = trim(visible);
        const bool annotation = openAnnotation_ > 0 || text.starts_with("@");
        // The block ends with its tag, or once a signature in it went by.
        if (contains(line, "</div>") || contains(line, "</pre>") || (!annotation && contains(text, "("))) {
            inSignatureBlock_ = false;
            blockStart_.clear();
            openAnnotation_ = 0;
            return;
        }
        // An annotation, with its arguments on as many lines as they take, stays out.
        if (annotation) {
            for (const char c : text)
                openAnnotation_ += c == '(' ? 1 : c == ')' ? -1 : 0;
            openAnnotation_ = std::max(openAnnotation_, 0);
        } else if (!text.empty() && blockStart_.size() < kMaxSignatureBytes) {
            blockStart_ = withBlockStart(line);
        }
    }

private:
    bool afterEntryStart_ = false;   // a member's anchor came, and no declaration since
    bool inSignatureBlock_ = false;  // a signature block opened on an earlier line goes on
    int openAnnotation_ = 0;         // "(" of an annotation of the block not closed yet
    std::string blockStart_;
};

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
        place.passed(line);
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
