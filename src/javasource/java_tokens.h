#pragma once
// The tokens of a Java source file, as far as finding declarations and their doc
// comments needs them: words, literals and punctuation, with each doc comment attached to
// the token that follows it. Unicode escapes are translated first, as the compiler does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A file has a token for every few bytes, so a token is kept small: 24 bytes.
struct JavaToken {
    enum class Kind : std::uint8_t { Word, Literal, Symbol };
    std::string_view text;  // into JavaTokens::source
    int doc = -1;           // the doc comment right before this token: an index of JavaTokens::docs
    Kind kind = Kind::Symbol;

    bool is(std::string_view s) const { return text == s && kind != Kind::Literal; }
    // "{", "(" or "[", and their closers; asked of every token of a file.
    bool opensBracket() const { return isSymbolOf('{', '(', '['); }
    bool closesBracket() const { return isSymbolOf('}', ')', ']'); }

private:
    bool isSymbolOf(char a, char b, char c) const
    {
        return kind == Kind::Symbol && text.size() == 1 && (text[0] == a || text[0] == b || text[0] == c);
    }
};

struct JavaTokens {
    // The file, unicode escapes translated; held where moving the tokens leaves it in place.
    std::shared_ptr<const std::string> text;
    std::string_view source;
    std::vector<JavaToken> tokens;
    std::vector<std::string_view> docs;  // the doc comments, "/**" and "*/" left out
    // For each token, the index of the bracket that closes it when it opens one ("{([",
    // any closer closing any opener), or kUnclosed: what skipping a body needs, found once.
    static constexpr std::uint32_t kUnclosed = 0xFFFFFFFF;
    std::vector<std::uint32_t> closers;
    bool complete = true;                // false: the file ends inside a comment or literal
};

// "\u0041" becomes "A" (as UTF-8), where the backslash is not itself escaped; "\uuu0041"
// counts too. A malformed escape is left as it stands.
std::string translateUnicodeEscapes(std::string_view text);
void translateUnicodeEscapesInPlace(std::string& text);

// Tokenizes a source file. Never fails: text that is no Java gives tokens all the same,
// and a file cut short inside a comment or a literal ends there with `complete` false.
JavaTokens tokenizeJava(std::string_view text);
// The same for a file read into a string, which the tokens then keep rather than a copy.
JavaTokens tokenizeJavaText(std::string&& text);

}  // namespace qv
