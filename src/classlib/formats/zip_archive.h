#pragma once
// Reader of zip archives (jar, zip, jmod): stored and deflated entries, ZIP64, and a stub
// in front of the zip (a jmod's "JM\1\0", a launcher script) whose offsets count from the
// zip's own start.
//
//   [stub] [local header, name, extra, data]...  [central directory]  [ZIP64 end record]
//          ^ the zip's start: offsets count      one header per entry [ZIP64 locator]
//            from here                           (sizes, offset)      [end record, comment]
//
// Opening reads the end records and the central directory only; an entry's local header
// and data are read when the entry is. Every size and offset is checked against the
// archive before it is used, and entry data is read with file reads rather than mapped,
// so a file that shrinks underneath gives an error, not a fault.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/formats/byte_reader.h"
#include "classlib/formats/random_access_input.h"

namespace qv {

struct ZipLayout;

// Whether `head`, a file's first bytes, starts with a jmod's magic ("JM" 1 0), the stub
// in front of its zip.
bool hasJmodMagic(Bytes head);

// Where the zip in `input` starts: the end-of-central-directory record says how long the
// central directory is and where it should start; the difference to where it really ends
// is the length of the stub. Reads the end of the input only. Throws FormatError when there
// is no such record or it does not fit.
std::uint64_t zipStartOffset(const RandomAccessInput& input);

class ZipArchive {
public:
    // Opens the archive file. Throws FormatError naming the problem.
    static ZipArchive openFile(const std::filesystem::path& file);
    // Opens an archive held in memory, which must outlive the object (for tests and fuzzing).
    static ZipArchive openBytes(Bytes bytes);
    static ZipArchive open(const RandomAccessInput& input);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The index of the entry of that exact name (the later, when two have it).
    std::optional<std::uint64_t> find(std::string_view name) const;
    // Reads the entry whole into `out`. Throws FormatError when it is corrupt or too large.
    void read(std::uint64_t index, std::vector<std::uint8_t>& out) const;
    void read(std::uint64_t index, std::string& out) const;
    // Calls `visit` with the name of every entry, in the central directory's order.
    template <class Visit>
    void forEachName(Visit&& visit) const
    {
        for (std::size_t i = 0; i < headers_.size(); ++i)
            visit(nameOf(i));
    }
    // Whether the name of some entry satisfies `test`; stops at the first that does.
    template <class Test>
    bool anyName(Test&& test) const
    {
        for (std::size_t i = 0; i < headers_.size(); ++i)
            if (test(nameOf(i)))
                return true;
        return false;
    }

private:
    // An entry's fields as its central directory header gives them.
    struct Entry {
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t localHeaderAt = 0;  // from the zip's start
    };
    explicit ZipArchive(RandomAccessInput input) : input_(std::move(input)) {}
    void readDirectory(const ZipLayout& layout);
    // Copies `out.size()` bytes from `offset` (from the zip's start); throws when outside.
    void readRange(std::uint64_t offset, std::span<std::uint8_t> out) const;
    template <class Buffer>
    void readInto(std::uint64_t index, Buffer& out) const;
    // Inflates the entry's data into `out`, which has room for one byte more than it holds.
    void inflateEntry(const Entry& entry, std::uint64_t dataAt, std::span<std::uint8_t> out) const;
    std::string_view nameOf(std::size_t index) const
    {
        const std::size_t from = index == 0 ? 0 : headers_[index - 1].nameEnd;
        return std::string_view(names_).substr(from, headers_[index].nameEnd - from);
    }
    Entry entryAt(std::size_t index) const;

    RandomAccessInput input_;       // from the zip's start to the end of the file
    std::uint64_t directoryAt_ = 0;  // where the central directory starts, from the zip's start
    // Each entry's header: where it is in the central directory, and where its name ends
    // in names_ (its name starts where the one before it ends).
    struct Header {
        std::uint32_t at = 0;
        std::uint32_t nameEnd = 0;
    };
    std::vector<Header> headers_;
    std::string names_;  // every entry's name, one after another
    // The entries by name: an open-addressed table of entry index + 1 (0: free), its size a
    // power of two at least twice the count. One allocation, however many entries.
    std::vector<std::uint32_t> slots_;
};

}  // namespace qv
