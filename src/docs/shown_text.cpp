/*
 * Bounds text for the documentation text area by walking it one LF-separated line at a time: a
 * short line is copied whole, a long one is cut at a character boundary and marked with how many
 * characters were dropped, and once the output has reached kMaxShownTextBytes the remaining lines
 * become a single line that counts them.
 */
#include "docs/shown_text.h"

#include <algorithm>

#include "base/utf8.h"

namespace qv {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" (two bytes) counts as
// one.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string boundedForTextArea(std::string_view text)
{
    std::string shown;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (shown.size() >= kMaxShownTextBytes) {
            const std::string_view rest = text.substr(start);
            // A final line without LF still counts: "a\nb" gives 1 + 1 = 2, while "a\nb\n" gives 2
            // + 0 = 2.
            const std::size_t lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) +
                                      (rest.ends_with('\n') ? 0 : 1);
            shown += "… [" + std::to_string(lines) + " more lines not shown]\n";
            return shown;
        }
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > kMaxShownLineBytes) {
            const std::size_t cut = lengthWithoutCutCharacter(line.substr(0, kMaxShownLineBytes));
            shown += line.substr(0, cut);
            shown += " … [" + std::to_string(characterCount(line.substr(cut))) + " more characters not shown]";
        } else {
            shown += line;
        }
        if (lf == std::string_view::npos)
            break;
        shown += '\n';
        start = lf + 1;
    }
    return shown;
}

}  // namespace qv
