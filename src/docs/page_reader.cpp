#include "docs/page_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/utf8.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

std::optional<PageReader> PageReader::open(std::string_view path)
{
    std::error_code error;
    auto file = ReadOnlyFile::open(pathFromUtf8(path), error);
    if (!file)
        return std::nullopt;
    return PageReader(std::move(file), kBufferSize);
}

PageReader::PageReader(std::optional<ReadOnlyFile> file, std::size_t capacity)
    : file_(std::move(file)), buffer_(new char[capacity + 1]), capacity_(capacity)
{
}

PageReader PageReader::fromBytes(std::span<const std::uint8_t> bytes)
{
    PageReader reader(std::nullopt, bytes.size());
    if (!bytes.empty())
        std::memcpy(reader.buffer_.get(), bytes.data(), bytes.size());
    return reader;
}

// Refills the empty buffer; false at the end of the file or on an error.
bool PageReader::fill()
{
    if (endOfFile_ || failed_)
        return false;
    // A page in memory is handed out whole, once.
    const std::ptrdiff_t n = file_ ? file_->read({reinterpret_cast<std::uint8_t*>(buffer_.get()), capacity_})
                                   : static_cast<std::ptrdiff_t>(std::exchange(capacity_, 0));
    if (n < 0) {
        failed_ = true;
        return false;
    }
    if (n == 0) {
        endOfFile_ = true;
        return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    const void* lf = std::memchr(buffer_.get(), '\n', end_);
    nextLf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get()) : end_;
    return true;
}

PageReader::Status PageReader::next(std::string& line)
{
    line.clear();
    bool cut = false;  // the line reached kMaxPageLineBytes; the rest of it is skipped
    bool started = false;  // some byte of this line, or its terminator, was met
    for (;;) {
        if (begin_ == end_ && !fill())
            return failed_ ? Status::Error : (started ? Status::Line : Status::End);
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        if (nextLf_ < begin_) {
            const void* lf = std::memchr(buffer_.get() + begin_, '\n', end_ - begin_);
            nextLf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get()) : end_;
        }
        // The line ends at the first LF or CR; look for a CR only before the next LF.
        const char* from = buffer_.get() + begin_;
        const void* cr = std::memchr(from, '\r', nextLf_ - begin_);
        const std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - buffer_.get()) : nextLf_;
        started = true;
        if (!cut) {
            const std::size_t room = kMaxPageLineBytes - line.size();
            line.append(from, std::min(room, stop - begin_));
            if (room < stop - begin_) {
                cut = true;
                line.resize(lengthWithoutCutCharacter(line));
            }
        }
        if (stop == end_) {
            begin_ = end_;
            continue;
        }
        skipLf_ = buffer_[stop] == '\r';
        begin_ = stop + 1;
        return Status::Line;
    }
}

}  // namespace qv
