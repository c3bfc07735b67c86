#pragma once
// Reads a documentation page one line at a time. A line ends at LF, CR or CR LF; the
// terminator is not part of the line. Only the current line is held, and a line is kept
// up to kMaxPageLineBytes (the rest of it is skipped), so memory stays bounded whatever
// the page holds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/read_only_file.h"

namespace qv {

// Far longer than any line javadoc writes (its longest are lists of tens of kilobytes).
inline constexpr std::size_t kMaxPageLineBytes = 4u << 20;

class PageReader {
public:
    enum class Status { Line, End, Error };

    // Opens a regular file (symbolic links followed); `path` is UTF-8. Anything else fails to open: a
    // directory, a device or a named pipe is no page, and reading one could block or
    // never end.
    static std::optional<PageReader> open(std::string_view path);
    // A page held in memory (read out of an archive), copied once.
    static PageReader fromBytes(std::span<const std::uint8_t> bytes);

    // Reads the next line into `line`. End: no more lines. Error: reading failed; the
    // partial line is discarded.
    Status next(std::string& line);

private:
    PageReader(std::optional<ReadOnlyFile> file, std::size_t capacity);
    bool fill();

    std::optional<ReadOnlyFile> file_;  // none for a page in memory, which the buffer holds whole
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // first unread byte of the buffer
    std::size_t end_ = 0;    // end of the bytes in the buffer
    std::size_t nextLf_ = 0; // position of the next LF at or after begin_, or end_ when none
    bool endOfFile_ = false;
    bool failed_ = false;
    bool skipLf_ = false;    // the last line ended with CR; a LF right after it belongs to it
};

}  // namespace qv
