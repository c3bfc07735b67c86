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
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "classlib/formats/byte_reader.h"

namespace qv {

class ReadOnlyFile;
struct ZipLayout;

// Where the zip inside `tail` starts, `tail` being the last bytes of a file of
// `fileSize` bytes: the end-of-central-directory record says how long the central
// directory is and where it should start; the difference to where it really ends is the
// length of the stub. Throws FormatError when there is no such record or it does not fit.
std::uint64_t zipStartOffset(Bytes tail, std::uint64_t fileSize);

// How many bytes at the end of a file zipStartOffset needs to see.
constexpr std::size_t kZipTailSize = 0xFFFF + 22 + 20 + 56;

class ZipArchive {
public:
    // Opens the archive file. Throws FormatError naming the problem.
    static ZipArchive openFile(const std::filesystem::path& file);
    // Opens an archive held in memory, which must outlive the object (for tests and fuzzing).
    static ZipArchive openBytes(Bytes bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The index of the entry of that exact name (the later, when two have it).
    std::optional<std::uint64_t> find(std::string_view name) const;
    // Reads the entry whole into `out`. Throws FormatError when it is corrupt or too large.
    void read(std::uint64_t index, std::vector<std::uint8_t>& out) const;
    // Calls `visit` with the name of every entry, in the central directory's order.
    void forEachName(const std::function<void(std::string_view)>& visit) const;

private:
    struct Entry {
        std::size_t nameAt = 0;
        std::size_t nameSize = 0;
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t localHeaderAt = 0;  // from the zip's start
    };
    ZipArchive() = default;
    void readDirectory(const ZipLayout& layout);
    // Copies `out.size()` bytes from `offset` (from the zip's start); throws when outside.
    void readRange(std::uint64_t offset, std::span<std::uint8_t> out) const;
    void inflateEntry(const Entry& entry, std::uint64_t dataAt, std::vector<std::uint8_t>& out) const;
    std::string_view nameOf(const Entry& entry) const
    {
        return {reinterpret_cast<const char*>(directory_.data()) + entry.nameAt, entry.nameSize};
    }

    std::unique_ptr<ReadOnlyFile> file_;  // the archive's file, or empty for one in memory
    Bytes memory_;                        // the archive in memory from the zip's start
    std::uint64_t start_ = 0;             // where the zip starts in the file
    std::uint64_t archiveSize_ = 0;       // bytes from the zip's start to the end of the file
    std::vector<std::uint8_t> directory_;  // the central directory, which holds every entry's name
    std::vector<Entry> entries_;
    // The entries by name: an open-addressed table of entry index + 1 (0: free), its size a
    // power of two at least twice the count. One allocation, however many entries.
    std::vector<std::uint32_t> slots_;
};

}  // namespace qv
