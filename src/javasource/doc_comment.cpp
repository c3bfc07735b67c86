#include "javasource/doc_comment.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text_rules.h"

namespace qv {
namespace {

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

bool isBlankChar(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Splits "ref rest" at the first blank outside parentheses.
std::pair<std::string_view, std::string_view> splitReference(std::string_view text)
{
    text = trim(text);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (depth <= 0 && isBlankChar(text[i]))
            return {text.substr(0, i), trim(text.substr(i))};
    }
    return {text, {}};
}

// The first word of a text and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text)
{
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlankChar(text[end]))
        ++end;
    return {text.substr(0, end), trim(text.substr(end))};
}

// The lines of a text, split at its line ends.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return lines;
        at = end + 1;
    }
}

// The block tags of a comment in the order the sections show them.
struct BlockTags {
    std::vector<std::string> description;
    std::vector<std::string> deprecated;
    bool hasDeprecatedTag = false;
    std::vector<std::string> apiNote, implSpec, implNote, typeParameters, parameters, returns, throws, since, see;
};

}  // namespace

std::vector<std::string> commentLines(std::string_view doc)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= doc.size()) {
        std::size_t end = doc.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = doc.size();
        std::string_view line = doc.substr(at, end - at);
        while (!line.empty() && isBlankChar(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && line.front() == '*')
            line.remove_prefix(1);
        lines.emplace_back(line);
        if (end < doc.size() && doc[end] == '\r' && end + 1 < doc.size() && doc[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return lines;
}

std::string shortReference(std::string_view reference)
{
    reference = trim(reference);
    const std::size_t hash = reference.find('#');
    std::string_view owner = reference.substr(0, hash);
    // A class is shown by its simple name, nested ones with their outer classes: the
    // package's parts, in lower case, go.
    for (std::size_t dot = owner.find('.'); dot != std::string_view::npos && owner[0] >= 'a' && owner[0] <= 'z';
         dot = owner.find('.'))
        owner.remove_prefix(dot + 1);
    std::string out(owner);
    if (hash == std::string_view::npos)
        return out;
    if (!out.empty())
        out += '.';
    // The parameter types of a member, likewise by their simple names.
    const std::string_view member = reference.substr(hash + 1);
    const std::size_t open = member.find('(');
    out += member.substr(0, open);
    if (open == std::string_view::npos)
        return out;
    out += '(';
    const std::string_view parameters = member.substr(open + 1, member.rfind(')') - open - 1);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        if (i < parameters.size() && parameters[i] != ',')
            continue;
        std::string_view type = trim(parameters.substr(from, i - from));
        while (type.find('.') != std::string_view::npos && type[0] >= 'a' && type[0] <= 'z')
            type.remove_prefix(type.find('.') + 1);
        if (from > 0)
            out += ", ";
        out += type;
        from = i + 1;
    }
    out += ')';
    return out;
}

namespace {

// A reference to a member of this type without its parameters ("#ofNullable") is shown
// with those of the first member of that name, as javadoc resolves it.
std::string withParameters(std::string_view reference, const SourceType& type)
{
    const std::size_t hash = reference.find('#');
    if (hash != 0 || reference.find('(') != std::string_view::npos)
        return std::string(reference);
    const std::string_view name = reference.substr(1);
    for (const SourceMember& member : type.members) {
        if (member.name != name)
            continue;
        const std::size_t open = member.signature.find(member.name + "(");
        const std::size_t close = member.signature.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            break;
        // The types of "T value, int n" are "T, int".
        std::string types;
        const std::string parameters = member.signature.substr(open + name.size() + 1, close - open - name.size() - 1);
        int depth = 0;
        std::size_t from = 0;
        for (std::size_t i = 0; i <= parameters.size(); ++i) {
            const char c = i < parameters.size() ? parameters[i] : ',';
            depth += c == '<' ? 1 : c == '>' ? -1 : 0;
            if (c != ',' || depth > 0)
                continue;
            const std::string_view parameter = trim(std::string_view(parameters).substr(from, i - from));
            const std::size_t blank = parameter.rfind(' ');
            if (!types.empty())
                types += ", ";
            types += parameter.substr(0, blank);
            from = i + 1;
        }
        return std::string(reference) + "(" + types + ")";
    }
    return std::string(reference);
}

}  // namespace

std::string inlineTagsAsHtml(std::string_view text, const SourceType& type)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("{@", at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        // The tag's text up to its matching "}".
        int depth = 0;
        std::size_t close = open;
        for (; close < text.size(); ++close) {
            if (text[close] == '{')
                ++depth;
            else if (text[close] == '}' && --depth == 0)
                break;
        }
        const std::string_view inner = text.substr(open + 2, std::min(close, text.size()) - open - 2);
        at = close < text.size() ? close + 1 : text.size();
        std::size_t nameEnd = 0;
        while (nameEnd < inner.size() && !isBlankChar(inner[nameEnd]))
            ++nameEnd;
        const std::string_view name = inner.substr(0, nameEnd);
        // The tag's argument: javadoc drops the one blank after the name.
        std::string_view argument = inner.substr(nameEnd);
        if (!argument.empty() && (argument[0] == ' ' || argument[0] == '\t'))
            argument.remove_prefix(1);
        if (name == "code") {
            (out += "<code>") += escapeHtml(argument) += "</code>";
        } else if (name == "literal") {
            out += escapeHtml(argument);
        } else if (name == "link" || name == "linkplain") {
            const auto [reference, label] = splitReference(argument);
            const std::string shown =
                label.empty() ? escapeHtml(shortReference(withParameters(reference, type))) : std::string(label);
            out += name == "link" && label.empty() ? "<code>" + shown + "</code>" : shown;
        } else if (name == "value") {
            const std::string_view reference = trim(argument);
            const std::string_view field = reference.substr(reference.find('#') + 1);
            const auto it = std::find_if(type.constants.begin(), type.constants.end(),
                                         [&](const auto& c) { return c.first == field; });
            out += "<code>" + escapeHtml(it != type.constants.end() ? it->second : shortReference(reference)) + "</code>";
        } else if (name == "index") {
            // The word indexed: a quoted phrase, or the first word.
            const std::string_view text = trim(argument);
            const std::size_t quoteEnd = text.starts_with('"') ? text.find('"', 1) : std::string_view::npos;
            out += quoteEnd != std::string_view::npos ? text.substr(1, quoteEnd - 1) : firstWord(text).first;
        } else if (name == "summary") {
            out += inlineTagsAsHtml(argument, type);
        } else if (name != "docRoot" && name != "inheritDoc") {
            out += argument;
        }
    }
    return out;
}

namespace {

BlockTags readBlockTags(const std::vector<std::string>& lines)
{
    BlockTags tags;
    std::vector<std::string>* current = &tags.description;
    for (const std::string& line : lines) {
        const std::string_view text = trim(line);
        if (text.size() > 1 && text[0] == '@' && ((text[1] >= 'a' && text[1] <= 'z') || (text[1] >= 'A' && text[1] <= 'Z'))) {
            const auto [tag, rest] = firstWord(text);
            std::vector<std::string>* section = nullptr;
            if (tag == "@param")
                section = !rest.empty() && rest.front() == '<' ? &tags.typeParameters : &tags.parameters;
            else if (tag == "@return")
                section = &tags.returns;
            else if (tag == "@throws" || tag == "@exception")
                section = &tags.throws;
            else if (tag == "@since")
                section = &tags.since;
            else if (tag == "@see")
                section = &tags.see;
            else if (tag == "@deprecated")
                section = &tags.deprecated, tags.hasDeprecatedTag = true;
            else if (tag == "@apiNote")
                section = &tags.apiNote;
            else if (tag == "@implSpec")
                section = &tags.implSpec;
            else if (tag == "@implNote")
                section = &tags.implNote;
            if (section) {
                // Each tag of a section is one item; a "\x1f" starts it.
                section->push_back("\x1f" + std::string(rest));
                current = section;
            } else {
                current = nullptr;  // @author, @serial and the like are not shown
            }
            continue;
        }
        if (current)
            current->push_back(line);
    }
    return tags;
}

// The items of a section: the lines from one "\x1f" mark to the next, joined by line ends.
std::vector<std::string> items(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '\x1f')
            out.push_back(line.substr(1));
        else if (!out.empty())
            (out.back() += '\n') += line;
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty())
            out += '\n';
        out += line;
    }
    return out;
}

// "name - text" of a @param, @throws or type parameter, the name in code.
std::string namedItem(std::string_view item, bool typeParameter, const SourceType& type)
{
    auto [name, text] = firstWord(item);
    std::string shown(name);
    if (typeParameter && shown.size() > 2 && shown.front() == '<' && shown.back() == '>')
        shown = shown.substr(1, shown.size() - 2);
    shown = shortReference(shown);
    return "<code>" + escapeHtml(shown) + "</code> - " + inlineTagsAsHtml(text, type);
}

void addSection(std::vector<std::string>& out, std::string_view label, const std::vector<std::string>& htmlItems)
{
    if (htmlItems.empty())
        return;
    out.push_back("<dt>" + std::string(label) + "</dt>");
    for (const std::string& item : htmlItems) {
        const std::vector<std::string> lines = splitLines(trim(item));
        for (std::size_t i = 0; i < lines.size(); ++i)
            out.push_back((i == 0 ? "<dd>" : "") + lines[i] + (i + 1 == lines.size() ? "</dd>" : ""));
    }
}

// Appends an HTML block as page lines: `open` before its first line, `close` after its last.
void addBlock(std::vector<std::string>& out, const std::string& html, std::string_view open, std::string_view close)
{
    const std::vector<std::string> lines = splitLines(html);
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back((i == 0 ? std::string(open) : "") + lines[i] + (i + 1 == lines.size() ? std::string(close) : ""));
}

std::vector<std::string> mapItems(const std::vector<std::string>& lines, const SourceType& type, int how)
{
    std::vector<std::string> out;
    for (const std::string& item : items(lines)) {
        if (how == 0)
            out.push_back(inlineTagsAsHtml(item, type));
        else if (how == 1)
            out.push_back(namedItem(item, false, type));
        else if (how == 2)
            out.push_back(namedItem(item, true, type));
        else {
            // @see: a reference, a quoted string or a link.
            const std::string_view text = trim(item);
            if (text.starts_with("\"") || text.starts_with("<"))
                out.push_back(std::string(text));
            else {
                const auto [reference, label] = splitReference(text);
                out.push_back(label.empty() ? "<code>" + escapeHtml(shortReference(reference)) + "</code>"
                                            : std::string(label));
            }
        }
    }
    return out;
}

// The description javadoc writes for a member the compiler makes.
BlockTags implicitTags(const SourceMember& member, const SourceType& type)
{
    BlockTags tags;
    switch (member.implicit) {
    case SourceMember::Implicit::EnumValues:
        tags.description = {"Returns an array containing the constants of this enum class, in",
                            "the order they are declared."};
        tags.returns = {"\x1f" "an array containing the constants of this enum class, in the order they are declared"};
        break;
    case SourceMember::Implicit::EnumValueOf:
        tags.description = {"Returns the enum constant of this class with the specified name.",
                            "The string must match <i>exactly</i> an identifier used to declare an",
                            "enum constant in this class.  (Extraneous whitespace characters are ",
                            "not permitted.)"};
        tags.parameters = {"\x1f" "name the name of the enum constant to be returned."};
        tags.returns = {"\x1f" "the enum constant with the specified name"};
        tags.throws = {"\x1f" "IllegalArgumentException if this enum class has no constant with the specified name",
                       "\x1f" "NullPointerException if the argument is null"};
        break;
    case SourceMember::Implicit::RecordAccessor: {
        // The component's @param text in the record's comment.
        const BlockTags recordTags = readBlockTags(commentLines(type.doc));
        for (const std::string& item : items(recordTags.parameters)) {
            const auto [name, text] = firstWord(item);
            if (name == member.name)
                tags.description = splitLines(text);
        }
        if (tags.description.empty())
            tags.description = {"Returns the value of the {@code " + member.name + "} record component."};
        tags.returns = {"\x1f" "the value of the {@code " + member.name + "} record component"};
        break;
    }
    case SourceMember::Implicit::None:
        break;
    }
    return tags;
}

}  // namespace

std::vector<std::string> entryHtmlLines(const SourceMember& member, const SourceType& type)
{
    std::vector<std::string> out;
    // The signature on one line, annotations at its head.
    std::string signature = member.signature;
    std::replace(signature.begin(), signature.end(), '\n', ' ');
    out.push_back("<div class=\"member-signature\">" + escapeHtml(signature) + "</div>");

    const BlockTags tags = member.implicit != SourceMember::Implicit::None ? implicitTags(member, type)
                                                                            : readBlockTags(commentLines(member.doc));
    const bool deprecatedAnnotation = signature.starts_with("@Deprecated");
    if (tags.hasDeprecatedTag || deprecatedAnnotation) {
        const bool forRemoval = contains(signature, "forRemoval=true") || contains(signature, "forRemoval = true");
        out.push_back(std::string("<div class=\"deprecation-block\"><span class=\"deprecated-label\">") +
                      (forRemoval ? "Deprecated, for removal: This API element is subject to removal in a future version."
                                  : "Deprecated.") +
                      "</span>");
        const std::vector<std::string> text = items(tags.deprecated);
        const std::string comment = text.empty() ? std::string() : std::string(trim(inlineTagsAsHtml(text.front(), type)));
        if (!comment.empty())
            addBlock(out, comment, "<div class=\"deprecation-comment\">", "</div>");
        out.push_back("</div>");
    }
    const std::string description = inlineTagsAsHtml(joinLines(tags.description), type);
    if (!trim(description).empty())
        addBlock(out, std::string(trim(description)), "<div class=\"block\">", "</div>");

    std::vector<std::string> sections;
    addSection(sections, "API Note:", mapItems(tags.apiNote, type, 0));
    addSection(sections, "Implementation Requirements:", mapItems(tags.implSpec, type, 0));
    addSection(sections, "Implementation Note:", mapItems(tags.implNote, type, 0));
    addSection(sections, "Type Parameters:", mapItems(tags.typeParameters, type, 2));
    addSection(sections, "Parameters:", mapItems(tags.parameters, type, 1));
    addSection(sections, "Returns:", mapItems(tags.returns, type, 0));
    addSection(sections, "Throws:", mapItems(tags.throws, type, 1));
    addSection(sections, "Since:", mapItems(tags.since, type, 0));
    addSection(sections, "See Also:", mapItems(tags.see, type, 3));
    if (!sections.empty()) {
        out.push_back("<dl class=\"notes\">");
        out.insert(out.end(), sections.begin(), sections.end());
    }
    return out;
}

}  // namespace qv
