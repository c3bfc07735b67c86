/*
 * Implements RandomAccessInput, a window of start_ and size_ onto either a shared ReadOnlyFile or
 * a borrowed memory span. Every read is checked against the window before it touches the source,
 * and a file read that comes up short becomes FormatError. from() copies the input and narrows the
 * window, so all the copies share one open file. PagedRegion allocates one buffer for its window
 * at construction and reads 4096-byte pages into it on demand, recording in loaded_ which pages
 * hold data; for an in-memory input it only views the memory and marks every page loaded.
 */
#include "classlib/formats/random_access_input.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/read_only_file.h"

namespace qv {

RandomAccessInput RandomAccessInput::openFile(const std::filesystem::path& file)
{
    std::error_code error;
    auto opened = ReadOnlyFile::open(file, error);
    if (!opened)
        throw FormatError((error == std::errc::is_a_directory || error == std::errc::invalid_argument
                               ? std::string("not a regular file: ")
                               : std::string("cannot open: ")) +
                          error.message());
    const auto size = opened->size();
    // The size is optional: when the file's size cannot be found, the file is refused.
    if (!size)
        throw FormatError("cannot read");
    RandomAccessInput input;
    input.file_ = std::make_shared<const ReadOnlyFile>(std::move(*opened));
    input.size_ = *size;
    return input;
}

RandomAccessInput RandomAccessInput::ofMemory(Bytes bytes)
{
    RandomAccessInput input;
    input.memory_ = bytes;
    input.size_ = bytes.size();
    return input;
}

RandomAccessInput RandomAccessInput::from(std::uint64_t offset) const
{
    // An offset equal to the size is allowed and gives an empty input.
    if (offset > size_)
        throw FormatError("offset " + std::to_string(offset) + " lies past the end (" + std::to_string(size_) + " bytes)");
    RandomAccessInput part = *this;
    // start_ accumulates, so from(a).from(b) starts at a + b in the file or memory.
    part.start_ += offset;
    part.size_ -= offset;
    return part;
}

void RandomAccessInput::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // The bound is written as out.size() > size_ - offset so that no sum can overflow, and the
    // offset is checked first so the subtraction cannot wrap.
    if (offset > size_ || out.size() > size_ - offset)
        throw FormatError(std::to_string(out.size()) + " bytes at " + std::to_string(offset) + " lie outside the file (" +
                          std::to_string(size_) + " bytes)");
    // An empty read succeeds, even at the very end of the window, without touching the source.
    if (out.empty())
        return;
    if (!file_) {
        std::memcpy(out.data(), memory_.data() + start_ + offset, out.size());
        return;
    }
    if (!file_->readFullyAt(start_ + offset, out))
        throw FormatError("the file is shorter than when it was opened, or unreadable");
}

Bytes RandomAccessInput::bytesAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& buffer) const
{
    if (!file_) {
        if (offset > size_ || count > size_ - offset)
            throw FormatError(std::to_string(count) + " bytes at " + std::to_string(offset) + " lie outside the file (" +
                              std::to_string(size_) + " bytes)");
        // For memory, a view is returned without copying, and buffer is left untouched.
        return memory_.subspan(static_cast<std::size_t>(start_ + offset), count);
    }
    // The returned view refers to buffer and is valid until the caller changes buffer.
    buffer.resize(count);
    readAt(offset, buffer);
    return buffer;
}

std::optional<Bytes> RandomAccessInput::memory() const
{
    if (file_)
        return std::nullopt;
    // Only this input's window is returned, not the whole memory behind it.
    return memory_.subspan(static_cast<std::size_t>(start_), static_cast<std::size_t>(size_));
}

PagedRegion::PagedRegion(RandomAccessInput input, std::uint64_t offset, std::size_t size)
    : input_(std::move(input)), offset_(offset), size_(size)
{
    if (offset > input_.size() || size > input_.size() - offset)
        throw FormatError(std::to_string(size) + " bytes at " + std::to_string(offset) + " lie outside the file (" +
                          std::to_string(input_.size()) + " bytes)");
    if (const auto whole = input_.memory()) {
        view_ = whole->subspan(static_cast<std::size_t>(offset), size);
        // The page count rounds up: a size of 10000 gives 3 pages, and the last one covers only
        // bytes 8192 to 9999.
        loaded_.assign((size + kPageSize - 1) / kPageSize, true);
        return;
    }
    // Left uninitialized: the pages never asked for cost no memory.
    memory_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    view_ = Bytes(memory_.get(), size);
    loaded_.assign((size + kPageSize - 1) / kPageSize, false);
}

void PagedRegion::load(std::size_t firstPage, std::size_t endPage) const
{
    // Each run of pages not yet read is read at once.
    for (std::size_t page = firstPage; page < endPage;) {
        if (loaded_[page]) {
            ++page;
            continue;
        }
        std::size_t end = page;
        while (end < endPage && !loaded_[end])
            ++end;
        // The end of the run is clipped to the region's size, because the last page may be
        // partial.
        const std::size_t from = page * kPageSize, to = std::min(end * kPageSize, size_);
        input_.readAt(offset_ + from, {memory_.get() + from, to - from});
        // Pages are marked loaded only after readAt returns; if it throws, they stay unloaded and
        // a later request reads them again.
        std::fill(loaded_.begin() + static_cast<std::ptrdiff_t>(page), loaded_.begin() + static_cast<std::ptrdiff_t>(end),
                  true);
        page = end;
    }
}

Bytes PagedRegion::at(std::size_t at, std::size_t count) const
{
    requireBytes(size_, at, count);
    if (count > 0)
        load(at / kPageSize, (at + count + kPageSize - 1) / kPageSize);
    return view_.subspan(at, count);
}

std::optional<Bytes> PagedRegion::until(std::size_t at, std::uint8_t terminator) const
{
    // The search loads one page at a time as it goes, so a terminator found early leaves later
    // pages unread. A start at or past the size skips the loop and returns nothing.
    for (std::size_t page = at / kPageSize, from = at; from < size_; ++page) {
        load(page, page + 1);
        const std::size_t pageEnd = std::min((page + 1) * kPageSize, size_);
        const auto* found = static_cast<const std::uint8_t*>(std::memchr(view_.data() + from, terminator, pageEnd - from));
        if (found)
            return view_.subspan(at, static_cast<std::size_t>(found - view_.data()) - at);
        from = pageEnd;
    }
    return std::nullopt;
}

}  // namespace qv
