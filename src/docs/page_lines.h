#pragma once
// The lines of a documentation page in order, decoded, with room to put one back.

#include <optional>
#include <string>
#include <utility>

#include "docs/page_reader.h"
#include "base/text_decoding.h"

namespace qv {

class PageLines {
public:
    explicit PageLines(PageReader reader) : reader_(std::move(reader)) {}

    bool next(std::string& line)
    {
        if (pending_) {
            line = std::move(*pending_);
            pending_.reset();
            return true;
        }
        if (reader_.next(line) != PageReader::Status::Line)
            return false;
        decodePageLine(line);
        return true;
    }

    void putBack(std::string line) { pending_ = std::move(line); }

private:
    PageReader reader_;
    std::optional<std::string> pending_;
};

}  // namespace qv
