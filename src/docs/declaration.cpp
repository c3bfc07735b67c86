#include "docs/declaration.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/text_rules.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 13> kModifiers = {
    "public", "protected", "private", "static",   "final",  "abstract",  "synchronized",
    "native", "strictfp",  "default", "transient", "volatile", "sealed"};

constexpr std::array<std::string_view, 8> kPrimitives = {"boolean", "byte", "char", "short",
                                                          "int",     "long", "float", "double"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// Letters, digits, "_" and "$", and every byte of a character beyond ASCII: Java names may
// hold any letter.
bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           u >= 0x80;
}

bool isNameStart(char c)
{
    return isNameChar(c) && !(c >= '0' && c <= '9');
}

// Reads a text from left to right.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    std::size_t position() const { return at_; }
    std::string_view rest() const { return text_.substr(std::min(at_, text_.size())); }
    std::string_view between(std::size_t from, std::size_t to) const { return text_.substr(from, to - from); }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(text_[at_]))
            ++at_;
    }

    // A name, or "" when none starts here.
    std::string_view name()
    {
        if (atEnd() || !isNameStart(text_[at_]))
            return {};
        const std::size_t from = at_;
        while (!atEnd() && isNameChar(text_[at_]))
            ++at_;
        return text_.substr(from, at_ - from);
    }

    // A dotted name ("java.util.Map.Entry"), blanks allowed around the dots.
    std::string_view qualifiedName()
    {
        const std::size_t from = at_;
        if (name().empty())
            return {};
        std::size_t end = at_;
        for (;;) {
            const std::size_t before = at_;
            skipBlanks();
            if (peek() != '.' || text_.substr(at_).starts_with("...")) {
                at_ = before;
                break;
            }
            ++at_;
            skipBlanks();
            if (name().empty()) {
                at_ = before;
                break;
            }
            end = at_;
        }
        return text_.substr(from, end - from);
    }

    // Skips a bracketed run that starts here ("<...>" or "(...)"), nested ones included;
    // false when it does not close within the text.
    bool skipBracketed(char open, char close)
    {
        int depth = 0;
        for (; !atEnd(); ++at_) {
            if (text_[at_] == open)
                ++depth;
            else if (text_[at_] == close && --depth == 0) {
                ++at_;
                return true;
            }
        }
        return false;
    }

    void skipArrayMarks()
    {
        for (;;) {
            skipBlanks();
            if (text_.substr(at_).starts_with("[")) {
                const std::size_t close = text_.find(']', at_);
                if (close == std::string_view::npos)
                    return;
                at_ = close + 1;
            } else if (text_.substr(at_).starts_with("...")) {
                at_ += 3;
            } else {
                return;
            }
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string_view afterLast(std::string_view text, std::string_view separators)
{
    const std::size_t at = text.find_last_of(separators);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

// "java.util.Map.Entry[]" and "Map$Entry[]" both become "Entry[]"; "Object..." becomes
// "Object[]"; blanks go.
std::string simpleTypeName(std::string_view type)
{
    std::string compact;
    for (const char c : type)
        if (!isBlank(c))
            compact += c;
    const std::size_t baseEnd = std::min(compact.find('['), compact.find("..."));
    const std::string_view base = std::string_view(compact).substr(0, baseEnd);
    std::string name(afterLast(base, ".$"));
    if (baseEnd == std::string::npos)
        return name;
    for (std::size_t i = baseEnd; i < compact.size(); ++i)
        if (compact[i] == '[')
            name += "[]";
    if (compact.find("...", baseEnd) != std::string::npos)
        name += "[]";
    return name;
}

// Drops leading annotations ("@NonNull", "@Foo(x = 1)") and the modifier "final".
std::string_view withoutAnnotations(std::string_view text)
{
    for (;;) {
        text = trim(text);
        if (text.starts_with("@")) {
            Cursor c(text.substr(1));
            c.qualifiedName();
            c.skipBlanks();
            if (c.peek() == '(' && !c.skipBracketed('(', ')'))
                return text;
            text = c.rest();
        } else if (text.starts_with("final") && text.size() > 5 && isBlank(text[5])) {
            text.remove_prefix(5);
        } else {
            return text;
        }
    }
}

// The type of a parameter written with its name ("Map<K,V> m", "int a[]", "String...
// args"); a parameter without a name is all type.
std::string parameterType(std::string_view parameter)
{
    const std::string plain = withoutGenerics(withoutAnnotations(parameter));
    std::string_view text = trim(plain);
    std::string nameDims;
    // "int a[]": the array marks after the name belong to the type.
    while (text.ends_with("[]")) {
        text.remove_suffix(2);
        text = trim(text);
        nameDims += "[]";
    }
    std::size_t cut = text.size();
    while (cut > 0 && isNameChar(text[cut - 1]))
        --cut;
    const std::string_view before = trim(text.substr(0, cut));
    const bool hasName = cut < text.size() && !before.empty() && !before.ends_with(".");
    return simpleTypeName(hasName ? before : text) + nameDims;
}

// The names declared in a type parameter list ("<T extends Comparable<? super T>, U>").
std::vector<std::string> typeParameterNames(std::string_view list)
{
    std::vector<std::string> names;
    if (list.size() < 2)
        return names;
    for (const std::string_view part : splitTopLevel(list.substr(1, list.size() - 2))) {
        Cursor c(part);
        c.skipBlanks();
        const std::string_view name = c.name();
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> parameterTypes(std::string_view list)
{
    std::vector<std::string> types;
    if (trim(list).empty())
        return types;
    for (const std::string_view parameter : splitTopLevel(list))
        types.push_back(parameterType(parameter));
    return types;
}

// The number of names in "A, B, C", or in nothing. A list broken after a comma ("A,")
// goes on with another name on the next line.
int countNames(std::string_view list)
{
    if (trim(list).empty())
        return 0;
    return static_cast<int>(splitTopLevel(list).size());
}

bool startsWithWord(std::string_view text, std::string_view word)
{
    return text.starts_with(word) && (text.size() == word.size() || !isNameChar(text[word.size()]));
}

bool isPrimitive(std::string_view type)
{
    return isOneOf(type, kPrimitives);
}

// A type variable of the page's class or method: one the declaration names, or a name in
// upper case as javadoc's generic types use: one or two letters or digits ("E", "K", "T1"),
// or longer with an underscore ("T_CONS"). Class names such as "URL" are none.
bool isTypeVariable(std::string_view name, const std::vector<std::string>& declared)
{
    if (std::find(declared.begin(), declared.end(), name) != declared.end())
        return true;
    if (name.empty() || !(name[0] >= 'A' && name[0] <= 'Z'))
        return false;
    const bool upperCase = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    return upperCase && (name.size() <= 2 || name.find('_') != std::string_view::npos);
}

bool sameType(std::string_view pageType, std::string_view entryType, const std::vector<std::string>& typeVariables)
{
    if (pageType == entryType)
        return true;
    const std::size_t pageDims = pageType.find('[');
    const std::size_t entryDims = entryType.find('[');
    const std::string_view pageBase = pageType.substr(0, pageDims);
    const std::string_view entryBase = entryType.substr(0, entryDims);
    const std::string_view pageMarks = pageDims == std::string_view::npos ? "" : pageType.substr(pageDims);
    const std::string_view entryMarks = entryDims == std::string_view::npos ? "" : entryType.substr(entryDims);
    return pageMarks == entryMarks && !isPrimitive(entryBase) && isTypeVariable(pageBase, typeVariables);
}

bool sameTypes(const std::vector<std::string>& page, std::span<const std::string> entry,
               const std::vector<std::string>& typeVariables)
{
    if (page.size() != entry.size())
        return false;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (!sameType(page[i], entry[i], typeVariables))
            return false;
    return true;
}

}  // namespace

std::string withoutGenerics(std::string_view text)
{
    std::string out;
    int depth = 0;
    for (const char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

PageSignature readPageSignature(std::string_view visible)
{
    PageSignature signature;
    Declaration& declaration = signature.declaration;
    Cursor c(visible);
    int types = 0;
    for (;;) {
        c.skipBlanks();
        if (c.atEnd())
            return {};
        if (c.peek() == '@') {
            Cursor rest(c.rest().substr(1));
            if (rest.qualifiedName().empty())
                return {};
            rest.skipBlanks();
            if (rest.peek() == '(' && !rest.skipBracketed('(', ')'))
                return {};
            c = Cursor(rest.rest());
            continue;
        }
        if (c.peek() == '<') {
            const std::size_t from = c.position();
            if (!c.skipBracketed('<', '>'))
                return {};
            const std::vector<std::string> names = typeParameterNames(c.between(from, c.position()));
            declaration.typeVariables.insert(declaration.typeVariables.end(), names.begin(), names.end());
            continue;
        }
        const std::string_view word = c.qualifiedName();
        if (word.empty())
            return {};
        c.skipBlanks();
        if (c.peek() == '(') {
            declaration.name = std::string(afterLast(word, "."));
            declaration.constructor = types == 0;
            break;
        }
        if (isOneOf(word, kModifiers)) {
            declaration.isPublic = declaration.isPublic || word == "public";
            continue;
        }
        if (++types > 1)
            return {};
        if (c.peek() == '<' && !c.skipBracketed('<', '>'))
            return {};
        c.skipArrayMarks();
    }

    // The parameter list, up to its ")".
    const std::size_t open = c.position();
    if (!c.skipBracketed('(', ')')) {
        signature.status = PageSignature::Status::Unclosed;
        return signature;
    }
    declaration.parameterTypes = parameterTypes(c.between(open + 1, c.position() - 1));
    c.skipBlanks();
    const std::string_view rest = c.rest();
    // A body or a statement after it makes it code: an example in a description.
    if (rest.find_first_of("{;") != std::string_view::npos)
        return {};
    signature.status = PageSignature::Status::Whole;
    if (startsWithWord(rest, "throws"))
        declaration.thrown = countNames(rest.substr(6));
    signature.throwsMayFollow = rest.empty();
    return signature;
}

std::optional<int> thrownNames(std::string_view visible)
{
    const std::string_view text = trim(visible);
    if (!startsWithWord(text, "throws"))
        return std::nullopt;
    return countNames(text.substr(6));
}

std::string_view simpleMemberName(std::string_view member)
{
    return afterLast(member, "$");
}

std::optional<Declaration> parseListEntry(std::string_view entry)
{
    const std::size_t open = entry.find('(');
    const std::size_t close = entry.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    // The words before "(": modifiers, the result type and the name, perhaps with the
    // padded name in front.
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < open;) {
        while (at < open && isBlank(entry[at]))
            ++at;
        const std::size_t from = at;
        while (at < open && !isBlank(entry[at]))
            ++at;
        if (at > from)
            words.push_back(entry.substr(from, at - from));
    }
    if (words.empty())
        return std::nullopt;
    Declaration declaration;
    const std::string_view name = words.back();
    declaration.name = std::string(simpleMemberName(name));
    // The class a nested one is declared in: "JTree" of "JTree$AccessibleJTree".
    if (const std::size_t dollar = name.rfind('$'); dollar != std::string_view::npos)
        declaration.enclosing = std::string(afterLast(name.substr(0, dollar), ".$"));
    declaration.constructor = std::all_of(words.begin(), words.end() - 1, [&](std::string_view w) {
        return w == name || isOneOf(w, kModifiers);
    });
    declaration.isPublic = true;
    declaration.parameterTypes = parameterTypes(entry.substr(open + 1, close - open - 1));
    const std::string_view rest = trim(entry.substr(close + 1));
    if (startsWithWord(rest, "throws"))
        declaration.thrown = countNames(rest.substr(6));
    return declaration;
}

bool documentsEntry(const Declaration& page, const Declaration& entry)
{
    if (page.name != entry.name || page.constructor != entry.constructor)
        return false;
    if (sameTypes(page.parameterTypes, entry.parameterTypes, page.typeVariables))
        return true;
    // The constructor of an inner class takes the instance of its outer class first.
    return entry.constructor && !entry.enclosing.empty() && !entry.parameterTypes.empty() &&
           entry.parameterTypes.front() == entry.enclosing &&
           sameTypes(page.parameterTypes, std::span<const std::string>(entry.parameterTypes).subspan(1),
                     page.typeVariables);
}

int listCommaCount(const Declaration& declaration)
{
    const int parameters = static_cast<int>(declaration.parameterTypes.size());
    const int commas = std::max(0, parameters - 1) + std::max(0, declaration.thrown - 1);
    return std::min(6, commas);
}

}  // namespace qv
