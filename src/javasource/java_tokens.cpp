#include "javasource/java_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {
namespace {

// Letters, digits, "_", "$" and every byte of a multi-byte UTF-8 character; a table, as
// every byte of a file is looked up.
constexpr auto kWordChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '$' || c >= 0x80;
    return table;
}();

inline bool isWordChar(char c)
{
    return kWordChars[static_cast<unsigned char>(c)];
}

// The end of a quoted literal starting at `at` (its opening quote), after its closing
// quote; a literal broken by a line end stops there.
std::size_t endOfQuoted(std::string_view s, std::size_t at, char quote)
{
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == quote)
            return i + 1;
        else if (s[i] == '\n' || s[i] == '\r')
            return i;
    }
    return s.size();
}

// Pairs each opening bracket with the closer that brings the depth counted from it back
// to zero: the innermost open one, whichever its kind.
void matchBrackets(JavaTokens& tokens)
{
    tokens.closers.assign(tokens.tokens.size(), JavaTokens::kUnclosed);
    std::vector<std::uint32_t> open;
    for (std::size_t i = 0; i < tokens.tokens.size(); ++i) {
        if (tokens.tokens[i].opensBracket()) {
            open.push_back(static_cast<std::uint32_t>(i));
        } else if (tokens.tokens[i].closesBracket() && !open.empty()) {
            tokens.closers[open.back()] = static_cast<std::uint32_t>(i);
            open.pop_back();
        }
    }
}

}  // namespace

void translateUnicodeEscapesInPlace(std::string& text)
{
    std::size_t escape = text.find("\\u");
    if (escape == std::string::npos)
        return;
    // A character an escape stands for takes at most 3 bytes, its escape at least 6, so
    // the text only shrinks: what is written never passes what is still to be read.
    std::size_t copied = 0;   // the raw text before this is done
    std::size_t written = 0;  // the translated text before this is in place
    const auto keep = [&](std::size_t to) {
        std::memmove(text.data() + written, text.data() + copied, to - copied);
        written += to - copied;
    };
    for (; escape != std::string::npos; escape = text.find("\\u", std::max(escape + 1, copied))) {
        // A backslash escapes only when an even run of backslashes comes before it; a
        // backslash that an escape stands for starts no run (it lies before `copied`).
        std::size_t run = 0;
        while (escape - run > copied && text[escape - run - 1] == '\\')
            ++run;
        if (run % 2 != 0)
            continue;
        std::size_t at = escape + 1;
        while (at < text.size() && text[at] == 'u')
            ++at;
        if (text.size() - at < 4)
            break;
        int value = 0;
        bool ok = true;
        for (std::size_t k = at; k < at + 4; ++k) {
            const int digit = hexDigitValue(text[k]);
            ok = ok && digit >= 0;
            value = value * 16 + (digit < 0 ? 0 : digit);
        }
        if (!ok)
            continue;
        keep(escape);
        std::string character;
        appendUtf8(character, static_cast<char32_t>(value));
        std::memcpy(text.data() + written, character.data(), character.size());
        written += character.size();
        copied = at + 4;
    }
    keep(text.size());
    text.resize(written);
}

std::string translateUnicodeEscapes(std::string_view text)
{
    std::string out(text);
    translateUnicodeEscapesInPlace(out);
    return out;
}

JavaTokens tokenizeJava(std::string_view text)
{
    return tokenizeJavaText(std::string(text));
}

JavaTokens tokenizeJavaText(std::string&& text)
{
    JavaTokens result;
    translateUnicodeEscapesInPlace(text);
    result.text = std::make_shared<const std::string>(std::move(text));
    result.source = *result.text;
    // About one token in six bytes of Java; reserving spares the copies of a growing vector.
    result.tokens.reserve(result.source.size() / 6);
    const std::string_view s = result.source;
    int pendingDoc = -1;
    const auto push = [&](JavaToken::Kind kind, std::size_t from, std::size_t to) {
        result.tokens.push_back({s.substr(from, to - from), pendingDoc, kind});
        pendingDoc = -1;
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) <= ' ') {
            ++i;
        } else if (s.substr(i, 2) == "//") {
            const std::size_t end = s.find_first_of("\r\n", i);
            i = end == std::string_view::npos ? s.size() : end;
        } else if (s.substr(i, 2) == "/*") {
            const std::size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos) {
                result.complete = false;
                break;
            }
            // "/**/" is an empty plain comment, not a doc comment.
            if (s.substr(i, 3) == "/**" && end > i + 2) {
                result.docs.push_back(s.substr(i + 3, end - i - 3));
                pendingDoc = static_cast<int>(result.docs.size() - 1);
            }
            i = end + 2;
        } else if (s.substr(i, 3) == "\"\"\"") {
            std::size_t end = i + 3;
            for (; end < s.size() && s.substr(end, 3) != "\"\"\""; ++end)
                if (s[end] == '\\')
                    ++end;
            if (end >= s.size()) {
                result.complete = false;
                break;
            }
            push(JavaToken::Kind::Literal, i, end + 3);
            i = end + 3;
        } else if (c == '"' || c == '\'') {
            const std::size_t end = endOfQuoted(s, i, c);
            push(JavaToken::Kind::Literal, i, end);
            i = end;
        } else if (isWordChar(c)) {
            std::size_t end = i;
            while (end < s.size() && isWordChar(s[end]))
                ++end;
            push(JavaToken::Kind::Word, i, end);
            i = end;
        } else if (s.substr(i, 3) == "...") {
            push(JavaToken::Kind::Symbol, i, i + 3);
            i += 3;
        } else {
            push(JavaToken::Kind::Symbol, i, i + 1);
            ++i;
        }
    }
    matchBrackets(result);
    return result;
}

}  // namespace qv
