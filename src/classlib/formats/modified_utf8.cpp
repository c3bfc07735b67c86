/*
 * Turns class-file modified UTF-8 into standard UTF-8. nextUnit decodes one to three bytes into a
 * UTF-16 unit. decodeModifiedUtf8 joins a high surrogate with a following low surrogate into one
 * code point and passes each result to appendUtf8. modifiedUtf8Text skips decoding for plain
 * ASCII, and isModifiedUtf8 checks only the byte structure, not the values the bytes encode.
 */
#include "classlib/formats/modified_utf8.h"

#include "base/utf8.h"

namespace qv {
namespace {

bool isContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Decodes one UTF-16 unit at `i`, advancing `i`; nothing when the bytes are malformed.
std::optional<std::uint32_t> nextUnit(Bytes bytes, std::size_t& i)
{
    // The caller guarantees that i is less than bytes.size(); the checks below keep every other
    // read within bounds.
    const std::uint8_t b = bytes[i];
    if (b >= 0x01 && b <= 0x7F) {
        i += 1;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        if (i + 1 >= bytes.size() || !isContinuation(bytes[i + 1]))
            return std::nullopt;
        // Overlong forms are accepted: C0 80 decodes to 0, which is how modified UTF-8 writes NUL.
        const std::uint32_t c = (b & 0x1Fu) << 6 | (bytes[i + 1] & 0x3Fu);
        i += 2;
        return c;
    }
    if ((b & 0xF0) == 0xE0) {
        if (i + 2 >= bytes.size() || !isContinuation(bytes[i + 1]) || !isContinuation(bytes[i + 2]))
            return std::nullopt;
        const std::uint32_t c = (b & 0x0Fu) << 12 | (bytes[i + 1] & 0x3Fu) << 6 | (bytes[i + 2] & 0x3Fu);
        i += 3;
        return c;
    }
    return std::nullopt;  // 00, a stray continuation byte, or a four-byte form
}

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::optional<std::string> decodeModifiedUtf8(Bytes bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto unit = nextUnit(bytes, i);
        if (!unit)
            return std::nullopt;
        std::uint32_t c = *unit;
        if (isHighSurrogate(c)) {
            // The low unit is read through the copy j, so a unit that is not a low surrogate is
            // left unread and is decoded on its own in the next iteration.
            std::size_t j = i;
            const auto low = j < bytes.size() ? nextUnit(bytes, j) : std::nullopt;
            if (low && isLowSurrogate(*low)) {
                // Example: ED A0 80 gives D800 and ED B0 80 gives DC00, which combine into 0x10000
                // + 0 + 0 = U+10000.
                c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
                i = j;
            } else {
                c = 0xFFFD;
            }
        } else if (isLowSurrogate(c)) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::optional<std::string_view> modifiedUtf8Text(Bytes bytes, std::string& scratch)
{
    bool plainAscii = true;
    for (const std::uint8_t b : bytes)
        plainAscii = plainAscii && b != 0 && b < 0x80;
    if (plainAscii)
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto decoded = decodeModifiedUtf8(bytes);
    if (!decoded)
        return std::nullopt;
    scratch = std::move(*decoded);
    // This view points into scratch and is valid until scratch is next changed.
    return scratch;
}

bool isModifiedUtf8(Bytes bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t lead = bytes[i];
        std::size_t continuations = 0;
        if (lead == 0 || lead >= 0xF0 || (lead >= 0x80 && lead < 0xC0))
            return false;
        if (lead >= 0xE0)
            continuations = 2;
        else if (lead >= 0xC0)
            continuations = 1;
        // Because i is less than the size, this subtraction cannot wrap; it counts the bytes left
        // after the lead byte.
        if (bytes.size() - i - 1 < continuations)
            return false;
        for (std::size_t k = 1; k <= continuations; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        i += 1 + continuations;
    }
    return true;
}

}  // namespace qv
