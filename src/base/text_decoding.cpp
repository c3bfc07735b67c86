/*
 * Checks, repairs and upper-cases UTF-8 text one character at a time with decodeUtf8At.
 * isValidUtf8 first takes a fast path over pure ASCII. decodePageLine relies on it to decide
 * whether a line is re-encoded from Latin-1. upperCase maps ASCII directly and looks other code
 * points up in the sorted kUpperCase table.
 */
#include "base/text_decoding.h"

#include "base/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace qv {
namespace {

struct UpperCaseEntry {
    char32_t codePoint;
    std::string_view upper;  // UTF-8
};

// Sorted by codePoint, as the static_assert below checks at compile time, because upperCase finds
// entries by binary search.
constexpr UpperCaseEntry kUpperCase[] = {
#include "base/upper_case_table.inc"
};

static_assert(std::is_sorted(std::begin(kUpperCase), std::end(kUpperCase),
                             [](const UpperCaseEntry& a, const UpperCaseEntry& b) { return a.codePoint < b.codePoint; }));

// Most page lines are plain ASCII; they need no closer look.
bool isAscii(std::string_view s)
{
    std::size_t i = 0;
    // Eight bytes at a time: any byte of 0x80 or more sets a high bit that the mask catches, so
    // "abcdefg\xC3" fails on its last byte. memcpy avoids an unaligned read.
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    // The tail of fewer than eight bytes is checked one byte at a time.
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    if (isAscii(bytes))
        return true;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = decodeUtf8At(bytes, i);
        if (!c.valid)
            return false;
        i += c.length;
    }
    return true;
}

void decodePageLine(std::string& line)
{
    if (isValidUtf8(line))
        return;
    std::string utf8;
    // Each byte of 0x80 or more grows to two bytes, so the result is one to two times the input;
    // byte E9, for example, becomes C3 A9.
    utf8.reserve(line.size() + line.size() / 2);
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(utf8, byte);  // a Latin-1 byte is its own code point
    }
    line = std::move(utf8);
}

std::string upperCase(std::string_view text)
{
    std::string upper;
    upper.reserve(text.size());
    while (!text.empty()) {
        const Utf8Char c = decodeUtf8At(text, 0);
        const std::size_t length = c.length;
        const char32_t codePoint = c.code;
        // An invalid byte has length 1, so it is copied alone and decoding resumes at the next
        // byte.
        if (!c.valid) {
            upper.push_back(text.front());
        } else if (codePoint >= 'a' && codePoint <= 'z') {
            upper.push_back(static_cast<char>(codePoint - 'a' + 'A'));
        } else if (codePoint < 0x80) {
            upper.push_back(static_cast<char>(codePoint));
        } else {
            const auto* entry = std::lower_bound(
                std::begin(kUpperCase), std::end(kUpperCase), codePoint,
                [](const UpperCaseEntry& e, char32_t cp) { return e.codePoint < cp; });
            // A code point with no entry upper-cases to itself, so its own bytes are copied
            // unchanged.
            if (entry != std::end(kUpperCase) && entry->codePoint == codePoint)
                upper += entry->upper;
            else
                upper.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return upper;
}

}  // namespace qv
