/*
 * Turns javadoc comment text into CommentParts, and those parts into HTML lines for a member's
 * entry. commentLines strips each raw line's leading blanks and stars, readCommentParts sorts the
 * lines into the description and the block tags, and entryHtmlLines writes the signature, any
 * deprecation, the description and a definition list of sections in a fixed order.
 * inlineTagsAsHtml converts inline tags wherever text is shown; a Rendering carries the type plus
 * an optional lookup for the members of other types. Members the compiler makes get fixed text
 * from implicitParts instead of their own comment.
 */
#include "javasource/doc_comment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "base/text_rules.h"

namespace qv {
namespace {

// Every byte up to a space counts as blank, control characters included; the unsigned cast keeps
// bytes above 0x7F out.
bool isBlankChar(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Splits "ref rest" at the first blank outside parentheses.
std::pair<std::string_view, std::string_view> splitReference(std::string_view text)
{
    text = trim(text);
    // Counting parentheses keeps the blanks inside a parameter list: "Map#put(K, V) the put"
    // splits into "Map#put(K, V)" and "the put".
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
    // Only '\n' ends a line. A text that ends in '\n' gives a last empty line, and an empty text
    // gives one empty line.
    std::vector<std::string> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return lines;
        at = end + 1;
    }
}

}  // namespace

// The parameter list runs from the first "name(" in the signature to the last ')'. Each part that
// splitTopLevel gives keeps everything before its last space, dropping the parameter's name, so
// "final int count" gives "final int"; a part without a space is kept whole. A signature without
// "name(" gives an empty string.
std::string parameterTypesOf(const SourceMember& member)
{
    const std::size_t open = member.signature.find(member.name + "(");
    const std::size_t close = member.signature.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open + member.name.size() + 1)
        return {};
    const std::string parameters =
        member.signature.substr(open + member.name.size() + 1, close - open - member.name.size() - 1);
    std::string types;
    for (std::string_view parameter : splitTopLevel(parameters)) {
        parameter = trim(parameter);
        if (parameter.empty())
            continue;
        if (!types.empty())
            types += ", ";
        types += parameter.substr(0, parameter.rfind(' '));
    }
    return types;
}

std::vector<std::string> commentLines(std::string_view doc)
{
    // Lines end at "\r", "\n" or "\r\n", with the pair counted once. Because the loop runs while
    // at is at most the size, a trailing line end yields a final empty line, and an empty doc
    // yields one empty line.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= doc.size()) {
        std::size_t end = doc.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = doc.size();
        std::string_view line = doc.substr(at, end - at);
        // Leading blanks go first, then every leading '*'; blanks after the stars stay, so " *
        // x" becomes "   x".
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

// Drops each identifier that starts in lower case and is followed by '.', and keeps everything
// else: "java.util.List<java.lang.String>" gives "List<String>", and "java.util.Map.Entry" gives
// "Map.Entry". A lower-case name with no dot after it, such as a member name, is kept.
std::string withoutPackages(std::string_view written)
{
    std::string out;
    std::size_t i = 0;
    while (i < written.size()) {
        const char c = written[i];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
            std::size_t end = i;
            while (end < written.size() && (std::isalnum(static_cast<unsigned char>(written[end])) ||
                                            written[end] == '_' || written[end] == '$'))
                ++end;
            // A package part: a name in lower case with a "." after it.
            if (std::islower(static_cast<unsigned char>(c)) && end < written.size() && written[end] == '.') {
                i = end + 1;
                continue;
            }
            out.append(written.substr(i, end - i));
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string shortReference(std::string_view reference)
{
    // A reference without '#' is a type only and is returned with its packages dropped. With '#',
    // "java.util.List#add(java.lang.Object)" gives "List.add(Object)", and "#size()" gives
    // "size()" because an empty owner adds no dot.
    reference = trim(reference);
    const std::size_t hash = reference.find('#');
    std::string_view owner = reference.substr(0, hash);
    // A class is shown by its simple name, nested ones with their outer classes.
    std::string out = withoutPackages(owner);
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
    const std::vector<std::string_view> types = splitTopLevel(parameters);
    for (std::size_t i = 0; i < types.size(); ++i)
        (out += i == 0 ? "" : ", ") += withoutPackages(trim(types[i]));
    out += ')';
    return out;
}

namespace {

// A reference to a member without its parameters ("#ofNullable", "Collection#add") is
// shown with those of the first member of that name, as javadoc resolves it.
std::string withParameters(std::string_view reference, const Rendering& r)
{
    // A reference that already has '(' or has no '#' is returned as it is, and so is one whose
    // member is not found. The lookup stops at the first member with the name in r.type.members,
    // so "#ofNullable" with the signature "static <T> Optional<T> ofNullable(T value)" becomes
    // "#ofNullable(T)".
    const std::size_t hash = reference.find('#');
    if (hash == std::string_view::npos || reference.find('(') != std::string_view::npos)
        return std::string(reference);
    const std::string_view owner = reference.substr(0, hash);
    const std::string_view name = reference.substr(hash + 1);
    if (owner.empty()) {
        for (const SourceMember& member : r.type.members)
            if (member.name == name)
                return std::string(reference) + "(" + parameterTypesOf(member) + ")";
    } else if (r.others) {
        if (const auto types = r.others(owner, name))
            return std::string(reference) + "(" + *types + ")";
    }
    return std::string(reference);
}

}  // namespace

std::string inlineTagsAsHtml(std::string_view text, const SourceType& type)
{
    return inlineTagsAsHtml(text, Rendering{type, {}});
}

// Text outside tags is copied without escaping, since javadoc text is already HTML. Each "{@"
// starts a tag that ends at the '}' bringing brace depth back to zero, so "{@code Map<K, {V}>}"
// keeps its inner braces.
std::string inlineTagsAsHtml(std::string_view text, const Rendering& r)
{
    const SourceType& type = r.type;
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
        // When no '}' closes the tag, close is the text's size, so the tag takes the rest of the
        // text and scanning stops.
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
            // A link with a label shows the label as written, unescaped. Without a label it shows
            // the shortened reference with its parameters filled in, and only {@link}, not
            // {@linkplain}, wraps it in code.
            const auto [reference, label] = splitReference(argument);
            const std::string shown =
                label.empty() ? escapeHtml(shortReference(withParameters(reference, r))) : std::string(label);
            out += name == "link" && label.empty() ? "<code>" + shown + "</code>" : shown;
        } else if (name == "value") {
            const std::string_view reference = trim(argument);
            // Without '#', find gives npos and adding one wraps to zero, so the whole reference is
            // the field name. The field is looked for only among this type's constants; when it is
            // not there, the shortened reference is shown instead.
            const std::string_view field = reference.substr(reference.find('#') + 1);
            const auto it = std::find_if(type.constants.begin(), type.constants.end(),
                                         [&](const auto& c) { return c.first == field; });
            out += "<code>" + escapeHtml(it != type.constants.end() ? it->second : shortReference(reference)) + "</code>";
        } else if (name == "index") {
            // The word indexed: a quoted phrase, or the first word.
            const std::string_view text = trim(argument);
            // A quote with no closing quote falls back to the first word, quote and all.
            const std::size_t quoteEnd = text.starts_with('"') ? text.find('"', 1) : std::string_view::npos;
            out += quoteEnd != std::string_view::npos ? text.substr(1, quoteEnd - 1) : firstWord(text).first;
        } else if (name == "summary") {
            // {@summary} is rendered in place, its own inline tags included, with the same
            // Rendering.
            out += inlineTagsAsHtml(argument, r);
        } else if (name != "docRoot" && name != "inheritDoc") {
            out += argument;
        }
    }
    return out;
}

namespace {

// "name text" of a @param or @throws: the name, and the text.
std::pair<std::string, std::string> namedPart(std::string_view item)
{
    const auto [name, text] = firstWord(item);
    return {std::string(name), std::string(text)};
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

CommentParts readCommentParts(const std::vector<std::string>& lines)
{
    // Lines before the first block tag form the description. Each tag collects the rest of its
    // line and every later line, joined with '\n', until the next tag, and finish files it by
    // name. A repeated @return or @deprecated keeps its last text, while list tags add each one.
    // Tags that finish does not name still take their lines, which keeps that text out of the
    // description.
    CommentParts parts;
    std::vector<std::string> description;
    // The tag being read: its name and its text so far.
    std::string tag;
    std::string text;
    const auto finish = [&] {
        const std::string body(trim(text));
        if (tag == "@param") {
            auto named = namedPart(body);
            // "@param <K> the key type" becomes the type parameter "K"; the size check leaves "<>"
            // as a plain parameter.
            if (named.first.size() > 2 && named.first.front() == '<' && named.first.back() == '>')
                parts.typeParameters.emplace_back(named.first.substr(1, named.first.size() - 2), named.second);
            else
                parts.parameters.push_back(std::move(named));
        } else if (tag == "@return") {
            parts.returns = body;
        } else if (tag == "@throws" || tag == "@exception") {
            parts.throws.push_back(namedPart(body));
        } else if (tag == "@since") {
            parts.since.push_back(body);
        } else if (tag == "@see") {
            parts.see.push_back(body);
        } else if (tag == "@deprecated") {
            parts.deprecatedTag = true;
            parts.deprecated = body;
        } else if (tag == "@apiNote") {
            parts.apiNote.push_back(body);
        } else if (tag == "@implSpec") {
            parts.implSpec.push_back(body);
        } else if (tag == "@implNote") {
            parts.implNote.push_back(body);
        } else if (tag == "@jls") {
            parts.jls.push_back(body);
        } else if (tag == "@jvms") {
            parts.jvms.push_back(body);
        }
        // @author, @serial, @hidden and the like are not shown.
    };
    for (const std::string& line : lines) {
        const std::string_view trimmed = trim(line);
        // A block tag starts a line.
        if (trimmed.size() > 1 && trimmed[0] == '@' && std::isalpha(static_cast<unsigned char>(trimmed[1]))) {
            if (!tag.empty())
                finish();
            const auto [name, rest] = firstWord(trimmed);
            tag = std::string(name);
            text = std::string(rest);
            continue;
        }
        if (tag.empty())
            description.push_back(line);
        else
            (text += '\n') += line;
    }
    if (!tag.empty())
        finish();
    parts.description = std::string(trim(joinLines(description)));
    // {@return text} at the head of the description stands for "Returns text." and for
    // the text of a @return the comment lacks.
    if (parts.description.starts_with("{@return")) {
        // "{@return the size} More." gives the description "Returns the size. More." and the
        // @return text "the size" when none was given. The 8 skipped characters are "{@return"; an
        // unclosed tag takes the whole rest as the returned text.
        int depth = 0;
        std::size_t close = 0;
        for (; close < parts.description.size(); ++close) {
            if (parts.description[close] == '{')
                ++depth;
            else if (parts.description[close] == '}' && --depth == 0)
                break;
        }
        const std::string returned(trim(std::string_view(parts.description).substr(8, close - 8)));
        if (!parts.returns)
            parts.returns = returned;
        const std::string rest = close < parts.description.size() ? parts.description.substr(close + 1) : "";
        parts.description = "Returns " + returned + "." + rest;
    }
    return parts;
}

// "name - text" of a @param, @throws or type parameter, the name in code.
std::string namedItem(const std::pair<std::string, std::string>& item, const Rendering& type)
{
    // The name goes through shortReference, so "java.io.IOException" shows as "IOException", while
    // the text's inline tags are rendered.
    return "<code>" + escapeHtml(shortReference(item.first)) + "</code> - " + inlineTagsAsHtml(item.second, type);
}

void addSection(std::vector<std::string>& out, std::string_view label, const std::vector<std::string>& htmlItems)
{
    // The label is written once, before the first item, except "Specified by:", which repeats it
    // for each item; with no items there is no label, so empty sections vanish. A multi-line item
    // opens <dd> on its first line and closes it on its last.
    for (const std::string& item : htmlItems) {
        if (&item == &htmlItems.front() || label == "Specified by:")
            out.push_back("<dt>" + std::string(label) + "</dt>");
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

std::vector<std::string> asHtml(const std::vector<std::string>& texts, const Rendering& type)
{
    std::vector<std::string> out;
    for (const std::string& text : texts)
        out.push_back(inlineTagsAsHtml(text, type));
    return out;
}

std::vector<std::string> asHtml(const std::vector<std::pair<std::string, std::string>>& items, const Rendering& type)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(namedItem(item, type));
    return out;
}

// @see: a reference, a quoted string or a link.
std::vector<std::string> seeItems(const std::vector<std::string>& texts)
{
    // Quoted strings and HTML links are copied as written, unescaped. A reference with a label
    // shows the label as it is; without a label it shows its shortened name in code.
    std::vector<std::string> out;
    for (const std::string& item : texts) {
        const std::string_view text = trim(item);
        if (text.starts_with("\"") || text.starts_with("<")) {
            out.emplace_back(text);
        } else {
            const auto [reference, label] = splitReference(text);
            out.push_back(label.empty() ? "<code>" + escapeHtml(shortReference(reference)) + "</code>"
                                        : std::string(label));
        }
    }
    return out;
}

// The description javadoc writes for a member the compiler makes.
CommentParts implicitParts(const SourceMember& member, const SourceType& type)
{
    CommentParts parts;
    switch (member.implicit) {
    case SourceMember::Implicit::EnumValues:
        parts.description = "Returns an array containing the constants of this enum class, in\n"
                            "the order they are declared.";
        parts.returns = "an array containing the constants of this enum class, in the order they are declared";
        break;
    case SourceMember::Implicit::EnumValueOf:
        parts.description = "Returns the enum constant of this class with the specified name.\n"
                            "The string must match <i>exactly</i> an identifier used to declare an\n"
                            "enum constant in this class.  (Extraneous whitespace characters are \n"
                            "not permitted.)";
        parts.parameters = {{"name", "the name of the enum constant to be returned."}};
        parts.returns = "the enum constant with the specified name";
        parts.throws = {{"IllegalArgumentException", "if this enum class has no constant with the specified name"},
                        {"NullPointerException", "if the argument is null"}};
        break;
    case SourceMember::Implicit::RecordAccessor: {
        // The component's @param text in the record's comment.
        for (const auto& [name, text] : readCommentParts(commentLines(type.doc)).parameters)
            if (name == member.name)
                parts.description = text;
        if (parts.description.empty())
            parts.description = "Returns the value of the {@code " + member.name + "} record component.";
        parts.returns = "the value of the {@code " + member.name + "} record component";
        break;
    }
    case SourceMember::Implicit::None:
        break;
    }
    return parts;
}

}  // namespace

CommentParts commentParts(const SourceMember& member, const SourceType& type)
{
    if (member.implicit != SourceMember::Implicit::None)
        return implicitParts(member, type);
    return readCommentParts(commentLines(member.doc));
}

std::vector<std::string> entryHtmlLines(const SourceMember& member, const SourceType& type)
{
    return entryHtmlLines(member, commentParts(member, type), type, {});
}

std::vector<std::string> entryHtmlLines(const SourceMember& member, const CommentParts& parts, const SourceType& sourceType,
                                        const EntryNotes& notes, const OtherMemberParameters& others)
{
    const Rendering type{sourceType, others};
    std::vector<std::string> out;
    // The signature on one line, annotations at its head.
    const std::string& signature = member.signature;
    out.push_back("<div class=\"member-signature\">" + escapeHtml(signature) + "</div>");

    // A member of a deprecated type is deprecated with it.
    if (parts.deprecatedTag || signature.starts_with("@Deprecated") || !sourceType.deprecation.empty()) {
        const bool forRemoval = signature.starts_with("@Deprecated") ? contains(signature, "forRemoval=true")
                                                                     : contains(sourceType.deprecation, "forRemoval=true");
        out.push_back(std::string("<div class=\"deprecation-block\"><span class=\"deprecated-label\">") +
                      (forRemoval ? "Deprecated, for removal: This API element is subject to removal in a future version."
                                  : "Deprecated.") +
                      "</span>");
        const std::string comment(trim(inlineTagsAsHtml(parts.deprecated, type)));
        if (!comment.empty())
            addBlock(out, comment, "<div class=\"deprecation-comment\">", "</div>");
        out.push_back("</div>");
    }
    if (!notes.copiedFrom.empty())
        out.push_back("<div class=\"block\"><span class=\"descfrm-type-label\">Description copied from " +
                      escapeHtml(notes.copiedFrom) + "</span></div>");
    const std::string description(trim(inlineTagsAsHtml(parts.description, type)));
    if (!description.empty())
        addBlock(out, description, "<div class=\"block\">", "</div>");

    // Sections are gathered apart so the definition list is opened only when at least one section
    // has items.
    std::vector<std::string> sections;
    std::vector<std::string> specifiedBy;
    for (const std::string& note : notes.specifiedBy)
        specifiedBy.push_back(escapeHtml(note));
    addSection(sections, "Specified by:", specifiedBy);
    if (!notes.overrides.empty())
        addSection(sections, "Overrides:", {escapeHtml(notes.overrides)});
    addSection(sections, "API Note:", asHtml(parts.apiNote, type));
    addSection(sections, "Implementation Requirements:", asHtml(parts.implSpec, type));
    addSection(sections, "Implementation Note:", asHtml(parts.implNote, type));
    addSection(sections, "Type Parameters:", asHtml(parts.typeParameters, type));
    addSection(sections, "Parameters:", asHtml(parts.parameters, type));
    // A @return that is present but empty still gives a Returns section, holding an empty item.
    if (parts.returns)
        addSection(sections, "Returns:", {inlineTagsAsHtml(*parts.returns, type)});
    addSection(sections, "Throws:", asHtml(parts.throws, type));
    // The chapters that @jls and @jvms name, all of a tag in one item, under javadoc's labels.
    const auto chapters = [](const std::vector<std::string>& items) {
        std::string joined;
        for (const std::string& item : items)
            (joined += escapeHtml(item)) += "<br>";
        return joined.empty() ? std::vector<std::string>() : std::vector<std::string>{joined};
    };
    addSection(sections, "See <i>Java Language Specification</i>:", chapters(parts.jls));
    addSection(sections, "See <i>Java Virtual Machine Specification</i>:", chapters(parts.jvms));
    addSection(sections, "Since:", asHtml(parts.since, type));
    // @see items are escaped or copied by seeItems and do not pass through inlineTagsAsHtml.
    addSection(sections, "See Also:", seeItems(parts.see));
    if (!sections.empty()) {
        out.push_back("<dl class=\"notes\">");
        out.insert(out.end(), sections.begin(), sections.end());
    }
    return out;
}

}  // namespace qv
