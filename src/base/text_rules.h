#pragma once
// Small text rules that several parts of the program share.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Removes every leading and trailing character whose code is U+0020 or below.
constexpr std::string_view trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.remove_suffix(1);
    return s;
}

// The parts of a list between its commas that stand outside brackets: "Map<K,V> m, int n"
// gives "Map<K,V> m" and " int n". An empty text gives one empty part.
inline std::vector<std::string_view> splitTopLevel(std::string_view text)
{
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The value of a hexadecimal digit, or -1 for any other character.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// `text` with every `from` made `to`.
inline std::string replaced(std::string_view text, char from, char to)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// `text` as HTML shows it: "<", ">" and "&" written as character references.
inline std::string escapeHtml(std::string_view text)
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

constexpr bool contains(std::string_view s, std::string_view part)
{
    return s.find(part) != std::string_view::npos;
}

// The comma count: the number of "," after the first "(", found by at most six
// successive searches, so at most 6. The member list and the documentation page count
// by this same rule so that an entry and its page line agree.
constexpr int commaCount(std::string_view s)
{
    std::size_t i = s.find('(');
    if (i == std::string_view::npos)
        return 0;
    int count = 0;
    while (count < 6) {
        i = s.find(',', i + 1);
        if (i == std::string_view::npos)
            break;
        ++count;
    }
    return count;
}

}  // namespace qv
