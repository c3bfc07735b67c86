#include "docs/doc_line_conversion.h"

#include <algorithm>
#include <cctype>

#include "docs/character_references.h"
#include "base/text_decoding.h"
#include "base/text_rules.h"

namespace qv {
namespace {

constexpr std::string_view kIndent = "   ";

// A "<" that opens a tag, a closing tag or a comment, as opposed to a less-than sign in
// the text ("x < y").
bool opensTag(std::string_view rest)
{
    if (rest.size() < 2)
        return false;
    const char c = rest[1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!';
}

// Tags that set their content apart as a block, a cell or an item: text on either side
// of one is never one word ("characters</dd><dd>offset").
bool separatesText(std::string_view tag)
{
    static constexpr std::string_view kNames[] = {"blockquote", "br", "caption", "dd", "div", "dl",  "dt",
                                                  "h1",         "h2", "h3",      "h4", "h5",  "h6",  "hr",
                                                  "li",         "ol", "p",       "pre", "section", "table",
                                                  "td",         "th", "tr",      "ul"};
    std::size_t at = 1;
    if (at < tag.size() && tag[at] == '/')
        ++at;
    std::string name;
    for (; at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at])); ++at)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at])));
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool isBlankChar(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

enum class Breaks { Keep, Drop };

// Appends a piece of text after a tag; a blank goes between when the tag separated two
// words.
void appendText(std::string& out, std::string_view text, bool& separated)
{
    if (text.empty())
        return;
    if (separated && !out.empty() && !isBlankChar(out.back()) && !isBlankChar(text.front()))
        out += ' ';
    separated = false;
    out.append(text);
}

// One pass from left to right: the text before each tag is final once the tag is
// replaced, because nothing put in a tag's place holds a "<". A "<" that opens no tag is
// text; a tag that goes on past the end of the line is dropped up to its ">" there.
std::string dropTags(std::string_view line, bool& inTag, Breaks breaks)
{
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    bool separated = false;  // a tag that separates words was dropped since the last text
    if (inTag) {
        const std::size_t close = line.find('>');
        if (close == std::string_view::npos)
            return out;
        inTag = false;
        from = close + 1;
    }
    for (std::size_t search = from;;) {
        const std::size_t open = line.find('<', search);
        if (open == std::string_view::npos)
            break;
        const std::string_view tag = line.substr(open);
        if (!opensTag(tag)) {
            search = open + 1;  // a less-than sign of the text: "x < y", "1L << 53"
            continue;
        }
        const std::size_t close = line.find('>', open);
        if (close == std::string_view::npos) {
            appendText(out, line.substr(from, open - from), separated);
            inTag = true;
            return out;
        }
        appendText(out, line.substr(from, open - from), separated);
        if (breaks == Breaks::Keep && (tag.starts_with("<BR>") || tag.starts_with("<DT>")))
            out += out.empty() ? ".\n   " : "\n\n";
        else if (breaks == Breaks::Keep && tag.starts_with("<DD>"))
            out += ' ';
        else if (separatesText(tag))
            separated = true;
        from = close + 1;
        search = from;
    }
    appendText(out, line.substr(from), separated);
    return out;
}

// The trimmed text behind an indent of three blanks.
void indent(std::string& text)
{
    const std::string_view kept = trim(text);
    const std::size_t lead = static_cast<std::size_t>(kept.data() - text.data());
    text.resize(lead + kept.size());
    text.replace(0, lead, kIndent);
}

}  // namespace

std::string DocLineConverter::convert(std::string_view line)
{
    std::string text = dropTags(line, inTag_, Breaks::Keep);
    decodeCharacterReferences(text);
    indent(text);
    for (const std::string_view heading : {"   Parameters:", "   Returns:", "   Throws:"}) {
        if (std::string_view(text).starts_with(heading)) {
            const std::string upper = upperCase(text);
            text = '\n';  // built by appending: "\n" + string trips a false -Wrestrict of GCC 12
            text += upper;
            break;
        }
    }
    if (contains(text, "Method Detail"))
        text.insert(0, "\n\n");
    return text;
}

std::string convertDocLine(std::string_view line)
{
    return DocLineConverter().convert(line);
}

std::string visibleText(std::string_view line)
{
    bool inTag = false;
    std::string text = dropTags(line, inTag, Breaks::Drop);
    decodeCharacterReferences(text);
    return text;
}

}  // namespace qv
