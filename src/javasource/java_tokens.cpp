#include "javasource/java_tokens.h"

#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {
namespace {

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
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

}  // namespace

std::string translateUnicodeEscapes(std::string_view text)
{
    if (text.find("\\u") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t backslashes = 0;  // the run of backslashes just before this position
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\' && backslashes % 2 == 0 && i + 1 < text.size() && text[i + 1] == 'u') {
            std::size_t at = i + 1;
            while (at < text.size() && text[at] == 'u')
                ++at;
            if (at + 4 <= text.size()) {
                int value = 0;
                bool ok = true;
                for (std::size_t k = at; k < at + 4; ++k) {
                    const int digit = hexDigitValue(text[k]);
                    ok = ok && digit >= 0;
                    value = value * 16 + (digit < 0 ? 0 : digit);
                }
                if (ok) {
                    appendUtf8(out, static_cast<char32_t>(value));
                    i = at + 4;
                    // A translated backslash starts no escape of its own.
                    backslashes = value == '\\' ? 1 : 0;
                    continue;
                }
            }
        }
        backslashes = text[i] == '\\' ? backslashes + 1 : 0;
        out += text[i++];
    }
    return out;
}

JavaTokens tokenizeJava(std::string_view text)
{
    JavaTokens result;
    result.text = std::make_shared<const std::string>(translateUnicodeEscapes(text));
    result.source = *result.text;
    const std::string_view s = result.source;
    int pendingDoc = -1;
    const auto push = [&](JavaToken::Kind kind, std::size_t from, std::size_t to) {
        result.tokens.push_back({kind, s.substr(from, to - from), pendingDoc});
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
    return result;
}

}  // namespace qv
