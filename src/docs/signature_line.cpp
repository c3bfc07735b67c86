#include "docs/signature_line.h"

#include <algorithm>

#include "docs/doc_line_conversion.h"
#include "docs/page_markers.h"
#include "base/text_rules.h"

namespace qv {
namespace {

// The text of a signature as read for its declaration: the lines of its block before it
// and the line itself, without tags, and without the superscripts that mark a preview
// type ("GuardedPatternTree<sup>PREVIEW</sup> node").
std::string signatureText(std::string_view start, std::string_view line)
{
    // Without a block start or a superscript the line's own visible text serves, with no
    // copy of the whole line first: a page may be one line of many megabytes. (The blank
    // that would join them is skipped by the declaration's reader anyway.)
    if (start.empty() && line.find("<sup>") == std::string_view::npos)
        return visibleText(line);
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

// The first character of the text of the line, not inside a tag, for which `wanted` holds,
// or '\0'.
template <typename Predicate>
char firstVisible(std::string_view line, Predicate wanted)
{
    bool inTag = false;
    for (const char c : line) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag && wanted(c))
            return c;
    }
    return '\0';
}

// Whether a "(" stands in the text of the line, not inside a tag ("<a href=\"#f(int)\">").
bool hasVisibleParenthesis(std::string_view line)
{
    return contains(line, "(") && firstVisible(line, [](char c) { return c == '('; }) != '\0';
}

// The first character of the text of the line that is no blank, or '\0'.
char firstVisibleCharacter(std::string_view line)
{
    return firstVisible(line, [](char c) { return static_cast<unsigned char>(c) > 0x20; });
}

}  // namespace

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

void DeclarationPlace::passed(const std::string& line)
{
    std::optional<std::string> visible;  // made once, when needed
    const auto text = [&] {
        if (!visible)
            visible = visibleText(line);
        return trim(*visible);
    };
    if (beginsEntry(line)) {
        afterEntryStart_ = true;
        annotations_.clear();
    } else if (afterEntryStart_ && hasVisibleParenthesis(line) && firstVisibleCharacter(line) != '@') {
        afterEntryStart_ = false;  // the entry's signature went by; annotations come before it
        annotations_.clear();
    }
    if (marksSignatureBlock(line)) {
        inSignatureBlock_ = true;
        blockStart_.clear();
        annotations_.clear();
    }
    if (!inSignatureBlock_) {
        // Pages before 9 have no signature block: an entry's annotations stand on lines of
        // their own between its anchor and its signature.
        if (afterEntryStart_ && firstVisibleCharacter(line) == '@' && annotations_.size() + line.size() <= kMaxSignatureBytes)
            (annotations_ += annotations_.empty() ? "" : " ") += text();
        return;
    }
    const bool annotation = openAnnotation_ > 0 || firstVisibleCharacter(line) == '@';
    // The block ends with its tag, or once a signature in it went by.
    if (contains(line, "</div>") || contains(line, "</pre>") || (!annotation && hasVisibleParenthesis(line))) {
        inSignatureBlock_ = false;
        blockStart_.clear();
        annotations_.clear();
        openAnnotation_ = 0;
        return;
    }
    // An annotation, with its arguments on as many lines as they take, stays out of the
    // signature that is matched; its text goes at the signature's head.
    if (annotation) {
        for (const char c : text())
            openAnnotation_ += c == '(' ? 1 : c == ')' ? -1 : 0;
        openAnnotation_ = std::max(openAnnotation_, 0);
        if (!text().empty() && annotations_.size() + text().size() <= kMaxSignatureBytes)
            (annotations_ += annotations_.empty() ? "" : " ") += text();
    } else if (blockStart_.size() + line.size() > kMaxSignatureBytes) {
        // No signature block is that long: this one is none.
        inSignatureBlock_ = false;
        blockStart_.clear();
    } else if (!text().empty()) {
        blockStart_ = withBlockStart(line);
    }
}

}  // namespace qv
