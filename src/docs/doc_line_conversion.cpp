#include "docs/doc_line_conversion.h"

#include "docs/character_references.h"
#include "docs/text_decoding.h"
#include "signatures/text_rules.h"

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

enum class Breaks { Keep, Drop };

// One pass from left to right: the text before each tag is final once the tag is
// replaced, because nothing put in a tag's place holds a "<". A "<" with no ">" after it
// stays in the text, unless it opens a tag that goes on past the end of the line.
std::string dropTags(std::string_view line, bool& inTag, Breaks breaks)
{
    std::string out;
    out.reserve(line.size());
    std::size_t from = 0;
    if (inTag) {
        const std::size_t close = line.find('>');
        if (close == std::string_view::npos)
            return out;
        inTag = false;
        from = close + 1;
    }
    for (;;) {
        const std::size_t open = line.find('<', from);
        if (open == std::string_view::npos)
            break;
        const std::string_view tag = line.substr(open);
        const std::size_t close = line.find('>', open);
        if (close == std::string_view::npos) {
            if (opensTag(tag)) {
                out.append(line.substr(from, open - from));
                inTag = true;
                return out;
            }
            break;
        }
        out.append(line.substr(from, open - from));
        if (breaks == Breaks::Keep) {
            if (tag.starts_with("<BR>") || tag.starts_with("<DT>"))
                out += out.empty() ? ".\n   " : "\n\n";
            else if (tag.starts_with("<DD>"))
                out += ' ';
        }
        from = close + 1;
    }
    out.append(line.substr(from));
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
            text = "\n" + upperCase(text);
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
