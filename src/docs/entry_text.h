#pragma once
// The text of one member's entry, gathered line by line in page order.

#include <string>
#include <string_view>
#include <utility>

#include "docs/doc_line_conversion.h"
#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {

// What one extraction has gathered: the text and the last line kept in it.
class EntryText {
public:
    void add(std::string_view line)
    {
        const std::string converted = converter_.convert(line);
        const std::string_view kept = trim(converted);
        const bool shortLine = utf16Length(kept) < 4;
        // Of a run of blank or nearly blank lines only the first after a longer one stays;
        // a short line of words or numbers (a table cell, a heading) is text all the same.
        if (!(shortLine && lastKeptShort_ && !holdsLetterOrDigit(kept))) {
            text_.append(converted);
            text_ += '\n';
            lastKeptShort_ = shortLine;
        }
        if (!firstDone_) {
            // The signature line is followed by an empty line.
            text_ += '\n';
            firstDone_ = true;
        }
    }

    // The last line of the entry, which holds the mark that ends it: the text before the
    // mark belongs to the entry, when there is any ("...in this vector.</dd></dl>").
    void addLast(std::string_view line, std::size_t end)
    {
        const std::string_view before = line.substr(0, end);
        if (!trim(visibleText(before)).empty())
            add(before);
    }

    std::string take() { return std::move(text_); }

private:
    // Whether the text holds a letter or a digit: ASCII ones, and the letters of the
    // scripts javadoc is translated into (Latin, Greek, Cyrillic, kana, CJK, Hangul, and
    // the full-width forms), not spaces, dashes or other punctuation.
    static bool holdsLetterOrDigit(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size();) {
            const Utf8Char c = decodeUtf8At(text, i);
            i += c.length;
            const char32_t u = c.code;
            if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
                return true;
            if (!c.valid || u < 0xC0)
                continue;
            if ((u <= 0x24F && u != 0xD7 && u != 0xF7) || (u >= 0x370 && u <= 0x52F) || (u >= 0x3040 && u <= 0x30FF) ||
                (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xFF10 && u <= 0xFF19) ||
                (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
                return true;
        }
        return false;
    }

    DocLineConverter converter_;
    std::string text_;
    bool lastKeptShort_ = true;  // nothing kept yet counts as short
    bool firstDone_ = false;
};

}  // namespace qv
