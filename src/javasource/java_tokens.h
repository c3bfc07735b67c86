#pragma once
// The tokens of a Java source file, as far as finding declarations and their doc
// comments needs them: words, literals and punctuation, with each doc comment attached to
// the token that follows it. Unicode escapes are translated first, as the compiler does.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct JavaToken {
    enum class Kind { Word, Literal, Symbol };
    Kind kind = Kind::Symbol;
    std::string_view text;  // into JavaTokens::source
    int doc = -1;           // the doc comment right before this token: an index of JavaTokens::docs

    bool is(std::string_view s) const { return text == s && kind != Kind::Literal; }
};

struct JavaTokens {
    // The file, unicode escapes translated; held where moving the tokens leaves it in place.
    std::shared_ptr<const std::string> text;
    std::string_view source;
    std::vector<JavaToken> tokens;
    std::vector<std::string_view> docs;  // the doc comments, "/**" and "*/" left out
    bool complete = true;                // false: the file ends inside a comment or literal
};

// "\u0041" becomes "A" (as UTF-8), where the backslash is not itself escaped; "\uuu0041"
// counts too. A malformed escape is left as it stands.
std::string translateUnicodeEscapes(std::string_view text);

// Tokenizes a source file. Never fails: text that is no Java gives tokens all the same,
// and a file cut short inside a comment or a literal ends there with `complete` false.
JavaTokens tokenizeJava(std::string_view text);

}  // namespace qv
