#pragma once
// Bytes read by position, from a file or from memory: what the zip and runtime-image
// readers read through.
//
// A file is read with positioned reads, never mapped, each within the size the file had
// when it was opened: a file cut short or rewritten underneath gives FormatError at the
// next read, never a fault.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "classlib/formats/byte_reader.h"

namespace qv {

class ReadOnlyFile;

class RandomAccessInput {
public:
    // Opens a regular file. Throws FormatError naming why it cannot be read.
    static RandomAccessInput openFile(const std::filesystem::path& file);
    // Bytes in memory, which must outlive the input and its copies.
    static RandomAccessInput ofMemory(Bytes bytes);

    std::uint64_t size() const { return size_; }
    // The bytes from `offset` to the end, as an input of their own (a zip behind a stub).
    RandomAccessInput from(std::uint64_t offset) const;

    // Copies `out.size()` bytes from `offset`. Throws FormatError when they lie outside
    // the input or cannot be read.
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // `count` bytes from `offset`: a view of memory, or read into `buffer`.
    Bytes bytesAt(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& buffer) const;
    // The whole input when it is in memory.
    std::optional<Bytes> memory() const;

private:
    RandomAccessInput() = default;

    std::shared_ptr<const ReadOnlyFile> file_;  // shared by the inputs made with from()
    Bytes memory_;
    std::uint64_t start_ = 0;  // where this input starts in the file or memory
    std::uint64_t size_ = 0;
};

// A region of an input whose bytes are read a page at a time, when first asked for, into
// one buffer that never moves: views of it stay valid while the object lives. A reader
// that looks up a few entries of a large index reads only their pages.
class PagedRegion {
public:
    PagedRegion(RandomAccessInput input, std::uint64_t offset, std::size_t size);

    std::size_t size() const { return size_; }
    // `count` bytes from `at`. Throws FormatError when they lie outside the region.
    Bytes at(std::size_t at, std::size_t count) const;
    // The bytes from `at` up to the first `terminator` after it (not included); empty when
    // the region ends first.
    std::optional<Bytes> until(std::size_t at, std::uint8_t terminator) const;

private:
    static constexpr std::size_t kPageSize = 4096;
    void load(std::size_t firstPage, std::size_t endPage) const;

    RandomAccessInput input_;
    std::uint64_t offset_;
    std::size_t size_;
    Bytes view_;  // of memory_, or of the input itself when it is in memory
    std::unique_ptr<std::uint8_t[]> memory_;
    mutable std::vector<bool> loaded_;  // by page
};

}  // namespace qv
