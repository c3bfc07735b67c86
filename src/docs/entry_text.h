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
        // Of a run of blank or nearly blank lines only the first after a longer one stays.
        if (!(shortLine && lastKeptShort_)) {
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
    DocLineConverter converter_;
    std::string text_;
    bool lastKeptShort_ = true;  // nothing kept yet counts as short
    bool firstDone_ = false;
};

}  // namespace qv
