/*
 * Reads Java type declarations out of a file's tokens into SourceType records: each type's name,
 * type parameters, supertypes, doc comment, members with the signatures javadoc shows, field
 * initial values and the members the compiler adds. Parser scans the tokens and uses the file's
 * precomputed closers to skip brackets, type arguments and annotations. TypeReader reads one
 * type's header and body, and SignatureWriter turns token ranges into signature text, dropping
 * modifiers javadoc hides, undocumented annotations and package qualifiers. readSourceType walks a
 * path of nested type names, narrowing the token range to each found type's body in turn.
 * readFileHeader, nestedTypePaths and topLevelTypeNames are other scans built on the same Parser.
 */
#include "javasource/source_declarations.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include "base/text_rules.h"

namespace qv {
namespace {

using Kind = SourceType::Kind;

// How deep nested types are listed: far deeper than real code nests them.
constexpr int kMaxNestedTypeDepth = 16;
using Tokens = std::vector<JavaToken>;

// Annotations javadoc shows on a signature: those of the platform marked @Documented
// (java.lang, java.beans, javax.swing, javax.annotation.processing).
constexpr std::array<std::string_view, 7> kDocumentedAnnotations{
    "Deprecated", "FunctionalInterface", "SafeVarargs", "BeanProperty", "JavaBean", "SwingContainer", "Generated"};
// Modifiers javadoc does not show.
constexpr std::array<std::string_view, 5> kHiddenModifiers{"native", "synchronized", "strictfp", "transient",
                                                       "volatile"};

// Literals are never brackets or words, so a "{" inside a string does not open a bracket.
bool isOpener(const JavaToken& t)
{
    return t.opensBracket();
}

bool isCloser(const JavaToken& t)
{
    return t.closesBracket();
}

bool isWord(const JavaToken& t)
{
    return t.kind == JavaToken::Kind::Word;
}

template <std::size_t N>
bool isOneOf(std::string_view s, const std::array<std::string_view, N>& words)
{
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return s == w; });
}

// Holds references to the file's tokens and closers, so the JavaTokens must outlive the Parser; n_
// is kept to check that the closers cover every token.
class Parser {
public:
    explicit Parser(const JavaTokens& file) : t_(file.tokens), closers_(file.closers), n_(file.tokens.size()) {}

    // After the bracket that closes the one opened at `i` (any of "{([" counted alike),
    // or the end of `limit`.
    std::size_t skipBalanced(std::size_t i, std::size_t limit) const
    {
        // The precomputed closer is used only when closers match the tokens one for one; a missing
        // closer, or one at or past `limit`, gives `limit`, so a skip never leaves the range.
        if (i < limit && closers_.size() == n_ && isOpener(t_[i])) {
            const std::uint32_t closer = closers_[i];
            return closer != JavaTokens::kUnclosed && closer < limit ? closer + 1 : limit;
        }
        // Counting fallback: a closer that brings the depth to zero or below ends the skip, so
        // starting on a non-opener stops after the first closer met.
        int depth = 0;
        for (; i < limit; ++i) {
            if (isOpener(t_[i]))
                ++depth;
            else if (isCloser(t_[i]) && --depth <= 0)
                return i + 1;
        }
        return limit;
    }

    // After the ">" that closes the "<" at `i`; stops at a token no type argument holds.
    std::size_t skipAngles(std::size_t i, std::size_t limit) const
    {
        // ">>" reaches here as two ">" tokens, so "Map<K, List<V>>" closes at its second ">". A
        // "<" that is a comparison runs into ";" or "=" and stops there instead of consuming the
        // rest of the file.
        int depth = 0;
        for (; i < limit; ++i) {
            if (t_[i].is("<"))
                ++depth;
            else if (t_[i].is(">") && --depth == 0)
                return i + 1;
            else if (t_[i].is(";") || t_[i].is("{") || t_[i].is("}") || t_[i].is("="))
                return i;
            else if (t_[i].is("("))
                i = skipBalanced(i, limit) - 1;
        }
        return limit;
    }

    // After an annotation starting with its "@" at `i`.
    std::size_t skipAnnotation(std::size_t i, std::size_t limit) const
    {
        // Steps past "@", then over a dotted name such as "java.lang.Deprecated" word by word,
        // then over an argument list if one follows.
        ++i;
        while (i < limit && isWord(t_[i])) {
            ++i;
            if (i + 1 < limit && t_[i].is(".") && isWord(t_[i + 1]))
                ++i;
            else
                break;
        }
        if (i < limit && t_[i].is("("))
            i = skipBalanced(i, limit);
        return i;
    }

    // The kind of type a declaration keyword at `i` begins, if it begins one: class,
    // interface, enum, @interface, or record followed by its name and "(" or "<".
    std::optional<Kind> typeKeywordAt(std::size_t i, std::size_t limit) const
    {
        // A keyword after "." is no declaration: "Foo.class" is an expression.
        if (i > 0 && t_[i - 1].is("."))
            return std::nullopt;
        const JavaToken& k = t_[i];
        if (i + 1 >= limit || !isWord(t_[i + 1]))
            return std::nullopt;
        if (k.is("class"))
            return Kind::Class;
        if (k.is("interface"))
            return i > 0 && t_[i - 1].is("@") ? Kind::Annotation : Kind::Interface;
        if (k.is("enum"))
            return Kind::Enum;
        // "record" is no reserved word, so it counts only as "record Name(" or "record Name<"; a
        // variable named record stays a word.
        if (k.is("record") && i + 2 < limit && (t_[i + 2].is("(") || t_[i + 2].is("<")))
            return Kind::Record;
        return std::nullopt;
    }

    // The first "{" at depth 0 from `i`, or `limit`.
    std::size_t bodyOpen(std::size_t i, std::size_t limit) const
    {
        // A ";" before any "{" means the declaration has no body. Parentheses and type arguments
        // are skipped whole, so a "{" inside annotation arguments is not taken for the body.
        while (i < limit && !t_[i].is("{")) {
            if (t_[i].is(";"))
                return limit;
            i = t_[i].is("(") ? skipBalanced(i, limit) : t_[i].is("<") ? skipAngles(i, limit) : i + 1;
        }
        return i;
    }

    // The type declarations at depth 0 of [from, limit): calls visit(declStart, keyword,
    // kind) for each; visit returns true to stop.
    template <typename Visit>
    void forEachTypeDeclaration(std::size_t from, std::size_t limit, Visit visit) const
    {
        // declStart is where the current declaration's modifiers, annotations and doc comment
        // begin; the doc comment is attached to that first token.
        std::size_t declStart = from;
        for (std::size_t i = from; i < limit;) {
            const JavaToken& tok = t_[i];
            if (tok.is(";") || tok.is("}")) {
                declStart = ++i;
            } else if (tok.is("@") && i + 1 < limit && !t_[i + 1].is("interface")) {
                i = skipAnnotation(i, limit);
            } else if (const auto kind = isWord(tok) ? typeKeywordAt(i, limit) : std::nullopt) {
                if (visit(declStart, i, *kind))
                    return;
                // The whole body is skipped, so nested types are not reported at this depth; a
                // type without a body ends the scan.
                const std::size_t open = bodyOpen(i, limit);
                i = open < limit ? skipBalanced(open, limit) : limit;
                declStart = i;
            } else if (isOpener(tok)) {
                // Method bodies and other brackets are skipped whole, so types declared inside
                // them are never visited; only a "{" block starts a new declaration.
                const bool block = tok.is("{");
                i = skipBalanced(i, limit);
                if (block)
                    declStart = i;
            } else {
                ++i;
            }
        }
    }

    // The names declared in the type parameter list at `open` ("<K, V extends X<K>>").
    std::vector<std::string> typeParameterNames(std::size_t open, std::size_t limit) const
    {
        // A name is the first word at depth 1 after "<" or a ",". For "<K, V extends X<K>>": K is
        // taken, V is taken, "extends" and X come while no name is expected, and the inner K is at
        // depth 2, giving {K, V}.
        std::vector<std::string> names;
        const std::size_t end = skipAngles(open, limit);
        bool expectName = true;
        int depth = 0;
        for (std::size_t i = open; i < end; ++i) {
            if (t_[i].is("<")) {
                ++depth;
            } else if (t_[i].is(">")) {
                --depth;
            } else if (t_[i].is("@")) {
                i = skipAnnotation(i, end) - 1;
            } else if (depth == 1 && t_[i].is(",")) {
                expectName = true;
            } else if (depth == 1 && expectName && isWord(t_[i])) {
                names.emplace_back(t_[i].text);
                expectName = false;
            }
        }
        return names;
    }

    const Tokens& t_;
    const std::vector<std::uint32_t>& closers_;
    std::size_t n_;
};

// Writes the tokens of a declaration as javadoc shows them.
class SignatureWriter {
public:
    // In an interface, "public" and "abstract" are left out outside the parameters, as its members
    // have them implicitly.
    SignatureWriter(const Tokens& t, bool inInterface) : t_(t), inInterface_(inInterface) {}

    void add(std::size_t from, std::size_t to, const Parser& p)
    {
        for (std::size_t i = from; i < to; ++i) {
            const JavaToken& tok = t_[i];
            // For an annotation only its simple name and arguments are written, and only when that
            // name is a documented one: "@java.lang.Deprecated" becomes "@Deprecated", "@Override"
            // disappears.
            if (tok.is("@") && i + 1 < to && isWord(t_[i + 1])) {
                const std::size_t end = p.skipAnnotation(i, to);
                // The annotation's simple name: the last word of its name.
                std::size_t last = i + 1;
                for (std::size_t k = i + 1; k < end && !t_[k].is("("); ++k)
                    if (isWord(t_[k]))
                        last = k;
                if (isOneOf(t_[last].text, kDocumentedAnnotations)) {
                    word("@");
                    for (std::size_t k = last; k < end; ++k)
                        word(t_[k].text);
                }
                i = end - 1;
                continue;
            }
            if (isWord(tok)) {
                if (isOneOf(tok.text, kHiddenModifiers))
                    continue;
                // A parameter's final is no part of the signature javadoc shows.
                if (inParameters_ && tok.is("final"))
                    continue;
                if (inInterface_ && !inParameters_ && (tok.is("public") || tok.is("abstract")))
                    continue;
                // A qualified type name is shown by its simple name: package parts go.
                if (i + 2 < to && t_[i + 1].is(".") && isWord(t_[i + 2]) && tok.text[0] >= 'a' && tok.text[0] <= 'z' &&
                    !(i > 0 && t_[i - 1].is("."))) {
                    // Skips runs of lowercase words followed by "." and another word: for
                    // "java.util.List" k moves from java to util to List, and writing resumes at
                    // List; "Map.Entry" stays whole as Map is capitalized.
                    std::size_t k = i;
                    while (k + 2 < to && t_[k + 1].is(".") && isWord(t_[k + 2]) && t_[k].text[0] >= 'a' &&
                           t_[k].text[0] <= 'z')
                        k += 2;
                    i = k - 1;
                    continue;
                }
            }
            word(tok.text);
        }
    }

    void beginParameters() { inParameters_ = true; }
    void endParameters() { inParameters_ = false; }
    std::string take() { return std::move(out_); }

private:
    void word(std::string_view w)
    {
        // An empty output acts as if it ended in "(", so no blank is written before the first
        // word.
        const char first = w.empty() ? ' ' : w.front();
        const char last = out_.empty() ? '(' : out_.back();
        if (w == "<")
            ++angles_;
        // Decides blanks: "=" is written without blanks around it, "<" opens type arguments with
        // no blank unless it follows a comma or a modifier ("public <T>" against "List<T>"), and
        // "(" gets no blank unless it follows a comma.
        const bool noSpaceBefore = first == '=' || last == '=' || first == ',' || first == ')' || first == '[' || first == ']' || first == '.' ||
                                   first == '>' || (first == '(' && last != ',') || w == "..." ||
                                   (w == "<" && last != ',' && !isModifierEnd());
        // angles_ counts open type arguments, so a comma inside them gets no blank after it while
        // a comma between parameters does; "..." keeps the blank after it, as in "String... args".
        const bool noSpaceAfterLast = (last == '.' && !out_.ends_with("...")) || last == '(' || last == '<' || last == '@' ||
                                      last == '[' || (last == ',' && angles_ > 0);
        if (w == ">")
            --angles_;
        if (!noSpaceBefore && !noSpaceAfterLast)
            out_ += ' ';
        out_ += w;
    }

    // The last word written is a modifier, after which "<" opens type parameters.
    bool isModifierEnd() const
    {
        // The last word is what follows the last blank or line end, or the whole output when there
        // is none.
        const std::size_t blank = out_.find_last_of(" \n");
        const std::string_view lastWord = std::string_view(out_).substr(blank == std::string::npos ? 0 : blank + 1);
        return lastWord == "public" || lastWord == "protected" || lastWord == "private" || lastWord == "static" ||
               lastWord == "final" || lastWord == "abstract" || lastWord == "default";
    }

    const Tokens& t_;
    bool inInterface_;
    bool inParameters_ = false;
    int angles_ = 0;
    std::string out_;
};

// "byte ascii[], int n" as javadoc writes it: "byte[] ascii, int n".
std::string withArrayMarksOnTypes(const std::string& parameters)
{
    // Marks after a parameter's name are moved to the front of its last blank, i.e. onto its type:
    // "byte ascii[][]" gives "byte[][] ascii".
    std::string out;
    const std::vector<std::string_view> list = splitTopLevel(parameters);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string parameter(list[i]);
        std::string marks;
        while (parameter.ends_with("[]")) {
            parameter.resize(parameter.size() - 2);
            marks += "[]";
        }
        if (!marks.empty()) {
            const std::size_t blank = parameter.rfind(' ');
            if (blank != std::string::npos)
                parameter.insert(blank, marks);
        }
        if (i > 0)
            out += ',';
        out += parameter;
    }
    return out;
}

// A member the compiler makes: it returns a value and has no comment of its own.
SourceMember implicitMember(std::string name, std::string signature, SourceMember::Implicit kind,
                            std::vector<std::string> parameterNames)
{
    // Implicit members carry no doc text; `kind` tells which compiler-made member it is.
    SourceMember member;
    member.name = std::move(name);
    member.signature = std::move(signature);
    member.implicit = kind;
    member.parameterNames = std::move(parameterNames);
    member.returnsValue = true;
    return member;
}

class TypeReader {
public:
    // inInterface_ is set by the caller before read; it makes every type read public.
    TypeReader(const JavaTokens& file, const Parser& p) : file_(file), p_(p), t_(file.tokens) {}

    // Reads the body of the type whose keyword is at `keyword`.
    SourceType read(std::size_t declStart, std::size_t keyword, Kind kind, std::vector<std::string> outerVariables,
                    std::size_t limit, std::size_t* bodyBegin, std::size_t* bodyEnd)
    {
        // bodyBegin and bodyEnd are set to the body's token range, [after "{", the "}"), or both
        // to `limit` when the type has no body; the caller searches nested types there.
        SourceType type;
        type.kind = kind;
        type.name = std::string(t_[keyword + 1].text);
        if (t_[declStart].doc >= 0)
            type.doc = file_.docs[static_cast<std::size_t>(t_[declStart].doc)];
        // Outer type variables come first, then this type's own parameters, so nested types see
        // both.
        type.typeVariables = std::move(outerVariables);
        std::size_t i = keyword + 2;
        if (i < limit && t_[i].is("<")) {
            type.typeParameters = p_.typeParameterNames(i, limit);
            type.typeVariables.insert(type.typeVariables.end(), type.typeParameters.begin(), type.typeParameters.end());
            i = p_.skipAngles(i, limit);
        }
        std::size_t componentsOpen = limit;
        if (kind == Kind::Record && i < limit && t_[i].is("("))
            componentsOpen = i;
        const std::size_t open = p_.bodyOpen(i, limit);
        // A type is public when declared in an interface or when "public" appears among its
        // modifiers.
        type.isPublic = inInterface_;
        for (std::size_t k = declStart; k < keyword; ++k) {
            type.isPublic = type.isPublic || t_[k].is("public");
            // Only an unqualified "@Deprecated" is recognised; its written form, arguments
            // included, becomes the deprecation.
            if (t_[k].is("@") && k + 1 < keyword && t_[k + 1].is("Deprecated")) {
                SignatureWriter annotation(t_, false);
                annotation.add(k, p_.skipAnnotation(k, keyword), p_);
                type.deprecation = annotation.take();
            }
        }
        // Supertypes start after the record's components when there are any, else after the type
        // parameters, and run to the body's "{".
        readSupertypes(type, componentsOpen < limit ? p_.skipBalanced(componentsOpen, limit) : i, open);
        const std::size_t close = open < limit ? p_.skipBalanced(open, limit) - 1 : limit;
        *bodyBegin = open < limit ? open + 1 : limit;
        *bodyEnd = close;
        // Components are read before the members, as a compact constructor met in the body takes
        // its parameters from them.
        if (componentsOpen < limit)
            readRecordComponents(componentsOpen, limit);
        readMembers(type, *bodyBegin, close);
        // Implicit members come last, so a record accessor the body declares is found and not
        // added again.
        addImplicitMembers(type, componentsOpen, limit);
        return type;
    }

    // Whether the type is declared in an interface, which makes it public.
    bool inInterface_ = false;

private:
    // The types after "extends" and "implements" in [from, to), each as written.
    void readSupertypes(SourceType& type, std::size_t from, std::size_t to)
    {
        // `list` is null after "permits", so permitted subtypes are dropped; commas are counted
        // only outside type arguments.
        std::vector<std::string>* list = nullptr;
        std::string current;
        int depth = 0;
        const auto flush = [&] {
            if (list && !current.empty())
                list->push_back(std::move(current));
            current.clear();
        };
        std::vector<std::string> extended;
        for (std::size_t i = from; i < to; ++i) {
            const JavaToken& tok = t_[i];
            if (depth == 0 && (tok.is("extends") || tok.is("implements") || tok.is("permits"))) {
                flush();
                list = tok.is("extends") ? &extended : tok.is("implements") ? &type.interfaces : nullptr;
                continue;
            }
            if (tok.is("@")) {
                i = p_.skipAnnotation(i, to) - 1;
                continue;
            }
            depth += tok.is("<") ? 1 : tok.is(">") ? -1 : 0;
            if (depth == 0 && tok.is(",")) {
                flush();
                continue;
            }
            // A blank goes only between two word characters: "? extends T" keeps its blanks,
            // "List<T>" gets none.
            if (!current.empty() && isWord(tok) && (std::isalnum(static_cast<unsigned char>(current.back())) ||
                                                   current.back() == '_' || current.back() == '$'))
                current += ' ';
            current += tok.text;
        }
        flush();
        // An interface's "extends" types count as interfaces; an enum without one gets
        // "java.lang.Enum<Name>", a record "java.lang.Record".
        if (type.kind == Kind::Interface || type.kind == Kind::Annotation) {
            type.interfaces.insert(type.interfaces.begin(), extended.begin(), extended.end());
        } else if (!extended.empty()) {
            type.superclass = extended.front();
        } else if (type.kind == Kind::Enum) {
            type.superclass = "java.lang.Enum<" + type.name + ">";
        } else if (type.kind == Kind::Record) {
            type.superclass = "java.lang.Record";
        }
    }

    void readMembers(SourceType& type, std::size_t from, std::size_t close)
    {
        std::size_t i = from;
        // The constants come before the first ";" of an enum body; their argument lists and bodies
        // are skipped whole.
        if (type.kind == Kind::Enum) {
            // The constants come first, up to the ";" that ends their list.
            while (i < close && !t_[i].is(";"))
                i = isOpener(t_[i]) ? p_.skipBalanced(i, close) : i + 1;
            // Steps past that ";"; with none, i passes close and no members are read.
            ++i;
        }
        // Each member's header is scanned up to its first "(", "{", ";", "=" or "}", which decides
        // what the member is.
        while (i < close) {
            const std::size_t start = i;
            std::size_t j = i;
            bool nestedType = false;
            while (j < close) {
                const JavaToken& tok = t_[j];
                if (tok.is("(") || tok.is("{") || tok.is(";") || tok.is("=") || tok.is("}"))
                    break;
                if (tok.is("<")) {
                    j = p_.skipAngles(j, close);
                } else if (tok.is("@") && j + 1 < close && !t_[j + 1].is("interface")) {
                    j = p_.skipAnnotation(j, close);
                } else {
                    // A type keyword anywhere in the header marks a nested type, which is skipped
                    // with its body rather than read as a member.
                    nestedType = nestedType || (isWord(tok) && p_.typeKeywordAt(j, close).has_value());
                    ++j;
                }
            }
            if (j >= close)
                break;
            const JavaToken& stop = t_[j];
            if (nestedType) {
                const std::size_t open = p_.bodyOpen(j, close);
                i = open < close ? p_.skipBalanced(open, close) : close;
            } else if (stop.is(";") || stop.is("}")) {
                i = j + 1;
            } else if (stop.is("{")) {
                // An initializer, or the compact constructor of a record.
                if (type.kind == Kind::Record && j > start && t_[j - 1].is(type.name))
                    addMember(type, start, j, j, j, true);
                i = p_.skipBalanced(j, close);
            } else if (stop.is("=")) {
                // Any field with an initializer is recorded, whatever its modifiers: its name is
                // the word before "=", its value the next token, joined with a leading minus ("int
                // MAX = -1;" gives MAX, "-1").
                if (j > start && j + 1 < close) {
                    std::string value(t_[j + 1].text);
                    if (t_[j + 1].is("-") && j + 2 < close)
                        value += t_[j + 2].text;
                    type.constants.emplace_back(std::string(t_[j - 1].text), std::move(value));
                }
                i = skipStatement(j, close);
            } else {  // "("
                // k runs past the throws clause to the body "{", a ";" or an annotation element's
                // "default".
                const std::size_t closeParen = p_.skipBalanced(j, close);
                std::size_t k = closeParen;
                while (k < close && !t_[k].is("{") && !t_[k].is(";") && !t_[k].is("default"))
                    ++k;
                // Only a word right before "(" names a method or constructor.
                if (j > start && isWord(t_[j - 1]))
                    addMember(type, start, j, closeParen, k, false);
                i = k < close && t_[k].is("{") ? p_.skipBalanced(k, close) : skipStatement(k, close);
            }
        }
    }

    std::size_t skipStatement(std::size_t i, std::size_t close) const
    {
        // Brackets are skipped whole, so a ";" inside a lambda or an array initializer does not
        // end the statement; with no ";" the result is close + 1.
        while (i < close && !t_[i].is(";"))
            i = isOpener(t_[i]) ? p_.skipBalanced(i, close) : i + 1;
        return i + 1;
    }

    // A member whose header runs from `start` to its "(" at `open`, its parameters to
    // `closeParen`, and its throws clause to `end`.
    void addMember(SourceType& type, std::size_t start, std::size_t open, std::size_t closeParen, std::size_t end,
                   bool compact)
    {
        SourceMember member;
        // The name is the word before "(", or before "{" in a compact constructor; both are open -
        // 1.
        member.name = std::string(t_[compact ? open - 1 : open - 1].text);
        // A constructor bears the type's name with nothing, a modifier or a non-word (the ">" of
        // "<T> Foo(") before it; "Foo Foo(" is a method returning Foo.
        member.constructor = member.name == type.name && (open - 1 == start || !isWord(t_[open - 2]) ||
                                                          isModifier(t_[open - 2].text));
        if (t_[start].doc >= 0)
            member.doc = file_.docs[static_cast<std::size_t>(t_[start].doc)];
        // A compact constructor has an empty parameter range and no throws clause of its own.
        readParts(member, start, open, compact ? open : closeParen, compact ? open : end);
        SignatureWriter writer(t_, type.kind == Kind::Interface || type.kind == Kind::Annotation);
        writer.add(start, open, p_);
        if (compact) {
            writer.add(open, open, p_);
            member.signature = writer.take() + "(" + recordParameters_ + ")";
            member.parameterNames = recordComponentNames_;
        } else {
            std::string head = writer.take();
            SignatureWriter parameters(t_, false);
            parameters.beginParameters();
            parameters.add(open + 1, closeParen - 1, p_);
            SignatureWriter tail(t_, false);
            tail.add(closeParen, end, p_);
            // The signature is the head, the parameters with array marks moved onto their types,
            // then the throws clause after a blank.
            member.signature = head + "(" + withArrayMarksOnTypes(parameters.take()) + ")";
            if (std::string rest = tail.take(); !rest.empty())
                (member.signature += ' ') += rest;
        }
        type.members.push_back(std::move(member));
    }

    // The parameter names, the thrown types and whether a value is returned.
    void readParts(SourceMember& member, std::size_t start, std::size_t open, std::size_t closeParen,
                   std::size_t end) const
    {
        // A value is returned unless the member is a constructor or "void" stands right before its
        // name.
        member.returnsValue = !member.constructor && open >= start + 2 && !t_[open - 2].is("void");
        int depth = 0;
        std::string last;
        // A parameter's name is the last word at depth 0 before a top-level comma or the ")":
        // "Map<K, V> m" gives m, "String... args" gives args.
        for (std::size_t i = open + 1; i + 1 < closeParen; ++i) {
            const JavaToken& tok = t_[i];
            if (tok.is("@")) {
                i = p_.skipAnnotation(i, closeParen) - 1;
                continue;
            }
            depth += tok.is("<") ? 1 : tok.is(">") ? -1 : 0;
            if (depth == 0 && tok.is(",")) {
                member.parameterNames.push_back(std::move(last));
                last.clear();
            } else if (depth == 0 && isWord(tok)) {
                last = std::string(tok.text);
            }
        }
        if (!last.empty())
            member.parameterNames.push_back(std::move(last));
        bool inThrows = false;
        // Only the last part of a qualified thrown type is kept: "java.io.IOException" gives
        // IOException.
        for (std::size_t i = closeParen; i < end; ++i) {
            if (t_[i].is("throws"))
                inThrows = true;
            else if (inThrows && isWord(t_[i]) && (i + 1 >= end || !t_[i + 1].is(".")))
                member.thrown.emplace_back(t_[i].text);
        }
    }

    static bool isModifier(std::string_view w)
    {
        return w == "public" || w == "protected" || w == "private" || w == "static" || w == "final" ||
               w == "abstract" || w == "synchronized" || w == "native" || w == "strictfp" || w == "default";
    }

    // The record's components, as its canonical constructor's parameters.
    void readRecordComponents(std::size_t componentsOpen, std::size_t limit)
    {
        // end is the index of the components' ")".
        const std::size_t end = p_.skipBalanced(componentsOpen, limit) - 1;
        SignatureWriter all(t_, false);
        all.beginParameters();
        all.add(componentsOpen + 1, end, p_);
        recordParameters_ = all.take();
        SourceMember components;
        // Reading the components as parameters gives their names; the list is parsed as a member
        // whose "(" is the components' "(".
        readParts(components, componentsOpen, componentsOpen, end + 1, end + 1);
        recordComponentNames_ = std::move(components.parameterNames);
    }

    void addImplicitMembers(SourceType& type, std::size_t componentsOpen, std::size_t limit)
    {
        // has(name, true) is true when the type declares a member of that name taking no
        // parameters.
        const auto has = [&](std::string_view name, bool noParameters) {
            return std::any_of(type.members.begin(), type.members.end(), [&](const SourceMember& m) {
                return m.name == name && (!noParameters || m.signature.ends_with("()"));
            });
        };
        if (type.kind == Kind::Enum) {
            type.members.push_back(implicitMember("values", "public static " + type.name + "[] values()",
                                                  SourceMember::Implicit::EnumValues, {}));
            type.members.push_back(implicitMember("valueOf", "public static " + type.name + " valueOf(String name)",
                                                  SourceMember::Implicit::EnumValueOf, {"name"}));
        }
        if (type.kind != Kind::Record || componentsOpen >= limit)
            return;
        // One accessor per component that the record does not declare itself.
        const std::size_t end = p_.skipBalanced(componentsOpen, limit) - 1;
        std::size_t from = componentsOpen + 1;
        // Each component ends at a "," or at the ")"; its last word is the name, and the tokens
        // before it give the accessor's return type: "int x, String y" adds "public int x()" and
        // "public String y()".
        for (std::size_t i = from; i <= end; ++i) {
            if (i < end && !t_[i].is(","))
                continue;
            if (i > from && isWord(t_[i - 1]) && !has(t_[i - 1].text, true)) {
                SignatureWriter type_(t_, false);
                type_.beginParameters();
                type_.add(from, i - 1, p_);
                const std::string name(t_[i - 1].text);
                type.members.push_back(implicitMember(name, "public " + type_.take() + " " + name + "()",
                                                      SourceMember::Implicit::RecordAccessor, {}));
            }
            from = i + 1;
        }
    }

    const JavaTokens& file_;
    const Parser& p_;
    const Tokens& t_;
    std::string recordParameters_;
    std::vector<std::string> recordComponentNames_;
};

}  // namespace

std::optional<SourceType> readSourceType(const JavaTokens& file, std::span<const std::string> path)
{
    // An empty path names no type.
    if (path.empty())
        return std::nullopt;
    const Parser p(file);
    std::size_t from = 0;
    std::size_t limit = file.tokens.size();
    std::vector<std::string> variables;
    std::optional<SourceType> result;
    // Each level finds the declaration named path[level] in the current range, reads it, then
    // searches its body: {"Map", "Entry"} reads Map, then Entry inside Map's body.
    for (std::size_t level = 0; level < path.size(); ++level) {
        std::optional<SourceType> found;
        std::size_t bodyBegin = limit;
        std::size_t bodyEnd = limit;
        p.forEachTypeDeclaration(from, limit, [&](std::size_t declStart, std::size_t keyword, Kind kind) {
            if (file.tokens[keyword + 1].text != path[level])
                return false;
            TypeReader reader(file, p);
            // A nested type is public when the enclosing type is an interface or annotation type.
            reader.inInterface_ = result && (result->kind == Kind::Interface || result->kind == Kind::Annotation);
            found = reader.read(declStart, keyword, kind, variables, limit, &bodyBegin, &bodyEnd);
            return true;
        });
        if (!found)
            return std::nullopt;
        // The type variables found so far are passed to the next level's type.
        variables = found->typeVariables;
        from = bodyBegin;
        limit = bodyEnd;
        result = std::move(found);
    }
    return result;
}

SourceFileHeader readFileHeader(const JavaTokens& file)
{
    SourceFileHeader header;
    const Tokens& t = file.tokens;
    const Parser p(file);
    // The dotted name from `i` up to the ";": "java . util . *".
    const auto dotted = [&](std::size_t i, bool* star) {
        std::string name;
        // Annotations are skipped, "*" only sets the flag, and the other tokens are joined without
        // blanks: "java . util . *" gives "java.util." with star set.
        for (; i < t.size() && !t[i].is(";"); ++i) {
            if (t[i].is("*"))
                *star = true;
            else if (t[i].is("@"))
                i = p.skipAnnotation(i, t.size()) - 1;
            else
                name += t[i].text;
        }
        return name;
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool star = false;
        if (t[i].is("package")) {
            header.packageName = dotted(i + 1, &star);
        } else if (t[i].is("import")) {
            // Static imports are left out of the header.
            if (i + 1 < t.size() && t[i + 1].is("static"))
                continue;
            std::string name = dotted(i + 1, &star);
            // The trailing "." left before "*" is dropped: "java.util." is kept as "java.util".
            if (star) {
                if (name.ends_with("."))
                    name.pop_back();
                header.onDemandImports.push_back(std::move(name));
            } else {
                header.singleImports.push_back(std::move(name));
            }
        } else if (!t[i].is(";") && !t[i].is("@") && !(i > 0 && t[i - 1].is("@"))) {
            // The first type declaration ends the header.
            if (isWord(t[i]) && p.typeKeywordAt(i, t.size()))
                break;
        }
    }
    return header;
}

std::vector<std::string> nestedTypePaths(const JavaTokens& file)
{
    std::vector<std::string> paths;
    const Parser p(file);
    // The types declared in [from, limit) under `outer`, and theirs in turn, a few levels deep.
    const std::function<void(std::size_t, std::size_t, const std::string&, int)> visit =
        [&](std::size_t from, std::size_t limit, const std::string& outer, int depth) {
            // Nesting deeper than kMaxNestedTypeDepth is not listed.
            if (depth > kMaxNestedTypeDepth)
                return;
            p.forEachTypeDeclaration(from, limit, [&](std::size_t, std::size_t keyword, Kind) {
                const std::string path =
                    outer.empty() ? std::string(file.tokens[keyword + 1].text) : outer + "." + std::string(file.tokens[keyword + 1].text);
                // Top-level types are not listed themselves; only their nested types are, by
                // dotted paths such as "Outer.Inner".
                if (!outer.empty())
                    paths.push_back(path);
                // The body is searched from after the type's name; types without a body have no
                // nested types.
                const std::size_t open = p.bodyOpen(keyword + 2, limit);
                if (open < limit)
                    visit(open + 1, p.skipBalanced(open, limit) - 1, path, depth + 1);
                return false;
            });
        };
    visit(0, file.tokens.size(), "", 0);
    return paths;
}

std::vector<std::string> topLevelTypeNames(const JavaTokens& file)
{
    std::vector<std::string> names;
    const Parser p(file);
    // Returning false keeps the scan going, so every top-level type is listed in file order.
    p.forEachTypeDeclaration(0, file.tokens.size(), [&](std::size_t, std::size_t keyword, Kind) {
        names.emplace_back(file.tokens[keyword + 1].text);
        return false;
    });
    return names;
}

// The signature without the annotations at its head, whose arguments (strings with
// blanks and brackets, "description = \"...\"") are no part of the declaration.
std::string_view withoutAnnotations(std::string_view signature)
{
    // Each leading annotation is removed: its dotted name, then any argument list, balanced by
    // depth with quoted strings skipped, then the blanks that follow.
    while (signature.starts_with('@')) {
        std::size_t at = 1;
        while (at < signature.size() && (std::isalnum(static_cast<unsigned char>(signature[at])) ||
                                         signature[at] == '_' || signature[at] == '$' || signature[at] == '.'))
            ++at;
        if (at < signature.size() && signature[at] == '(') {
            int depth = 0;
            char quote = 0;
            for (; at < signature.size(); ++at) {
                const char c = signature[at];
                // Inside quotes a backslash skips the next character and parentheses do not count.
                if (quote) {
                    if (c == '\\')
                        ++at;
                    else if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '(') {
                    ++depth;
                } else if (c == ')' && --depth == 0) {
                    ++at;
                    break;
                }
            }
        }
        // A name with no closing ")" leaves nothing; the signature is trimmed so the next
        // annotation starts at "@".
        signature = trim(signature.substr(std::min(at, signature.size())));
    }
    return signature;
}

}  // namespace qv
