#include "classlib/formats/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "classlib/formats/format_limits.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// End of central directory record (at least 22 bytes, a comment may follow).
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEndEntryCountAt = 10, kEndDirectorySizeAt = 12, kEndDirectoryOffsetAt = 16,
                      kEndCommentLengthAt = 20;
// ZIP64 end of central directory locator (20 bytes, just before the record above) and
// the ZIP64 record it points to (56 bytes without extensible data).
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64LocatorRecordAt = 8;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64EntryCountAt = 32, kZip64DirectorySizeAt = 40, kZip64DirectoryOffsetAt = 48;

// Central directory file header (46 bytes, then name, extra field and comment).
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kCentralFlagsAt = 8, kCentralMethodAt = 10, kCentralCrcAt = 16, kCentralCompressedSizeAt = 20,
                      kCentralSizeAt = 24, kCentralNameLengthAt = 28, kCentralExtraLengthAt = 30,
                      kCentralCommentLengthAt = 32, kCentralLocalHeaderAt = 42;
// The ZIP64 extra field: the 64-bit values of those header fields that hold 0xFFFFFFFF,
// in this order: size, compressed size, local header offset.
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Local file header (30 bytes, then name and extra field, then the data).
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLocalNameLengthAt = 26, kLocalExtraLengthAt = 28;

constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kMethodStored = 0, kMethodDeflated = 8;

// Compressed bytes are read from a file this much at a time.
constexpr std::size_t kInflateChunk = 64 * 1024;
// The central directory is read this much at a time (more for one longer header).
constexpr std::size_t kDirectoryWindow = 64 * 1024;

// The hash of an entry's name in the table of names: eight bytes at a step, as every
// name of the archive is hashed when it opens.
std::size_t nameHash(std::string_view name)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = name.size() * kMultiplier;
    std::size_t at = 0;
    for (; name.size() - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    if (at < name.size()) {
        // The last eight bytes, overlapping those already taken, or the few there are.
        std::uint64_t word = 0;
        if (name.size() >= 8)
            std::memcpy(&word, name.data() + name.size() - 8, 8);
        else
            for (const char c : name)
                word = word << 8 | static_cast<unsigned char>(c);
        h = (h ^ word) * kMultiplier;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

std::uint64_t littleEndian(Bytes bytes, std::size_t at, std::size_t size)
{
    return readUnsigned(bytes, at, size, ByteOrder::Little);
}

}  // namespace

// Where the zip and its central directory are, from the end records.
struct ZipLayout {
    std::uint64_t start = 0;        // the zip's start in the file
    std::uint64_t directoryAt = 0;  // from the file's start
    std::uint64_t directorySize = 0;
    std::uint64_t entryCount = 0;
};

namespace {

// How many bytes at the end of a file the end records can take: the end record with the
// longest comment, the ZIP64 locator and the ZIP64 end record.
constexpr std::size_t kZipTailSize = 0xFFFF + kEndSize + kZip64LocatorSize + kZip64EndSize;

ZipLayout locateDirectory(const RandomAccessInput& input)
{
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), kZipTailSize)));
    const std::uint64_t tailStart = input.size() - tail.size();
    input.readAt(tailStart, tail);
    if (tail.size() < kEndSize)
        throw FormatError("not a zip archive (too short)");
    // The last end record whose comment runs exactly to the end of the file.
    std::size_t end = tail.size() - kEndSize + 1;
    while (true) {
        if (end == 0)
            throw FormatError("not a zip archive (no end of central directory)");
        --end;
        if (littleEndian(tail, end, 4) == kEndSignature &&
            end + kEndSize + littleEndian(tail, end + kEndCommentLengthAt, 2) == tail.size())
            break;
    }
    std::uint64_t recordAt = tailStart + end;
    std::uint64_t directorySize = littleEndian(tail, end + kEndDirectorySizeAt, 4);
    std::uint64_t directoryOffset = littleEndian(tail, end + kEndDirectoryOffsetAt, 4);
    std::uint64_t entryCount = littleEndian(tail, end + kEndEntryCountAt, 2);
    if (end >= kZip64LocatorSize && littleEndian(tail, end - kZip64LocatorSize, 4) == kZip64LocatorSignature) {
        // The ZIP64 end record is where the locator says; in a zip behind a stub, whose
        // offsets count from the zip's start, it is taken right before the locator. Where
        // neither holds one, the end record's own values stand, as in the JDK's reader.
        const std::uint64_t locatorAt = recordAt - kZip64LocatorSize;
        const std::uint64_t pointed = littleEndian(tail, end - kZip64LocatorSize + kZip64LocatorRecordAt, 8);
        std::array<std::uint8_t, kZip64EndSize> record;
        const auto holdsRecord = [&](std::uint64_t at) {
            if (at > locatorAt || kZip64EndSize > locatorAt - at)
                return false;
            input.readAt(at, record);
            return littleEndian(record, 0, 4) == kZip64EndSignature;
        };
        std::optional<std::uint64_t> zip64At;
        if (holdsRecord(pointed))
            zip64At = pointed;
        else if (locatorAt >= kZip64EndSize && holdsRecord(locatorAt - kZip64EndSize))
            zip64At = locatorAt - kZip64EndSize;
        if (zip64At) {
            recordAt = *zip64At;
            directorySize = littleEndian(record, kZip64DirectorySizeAt, 8);
            directoryOffset = littleEndian(record, kZip64DirectoryOffsetAt, 8);
            entryCount = littleEndian(record, kZip64EntryCountAt, 8);
        }
    }
    if (directorySize > recordAt || directoryOffset > recordAt - directorySize)
        throw FormatError("central directory lies outside the file");
    const std::uint64_t directoryAt = recordAt - directorySize;
    return {directoryAt - directoryOffset, directoryAt, directorySize, entryCount};
}

}  // namespace

bool hasJmodMagic(Bytes head)
{
    constexpr std::uint8_t kJmodMagic[] = {'J', 'M', 1, 0};
    return head.size() >= 4 && std::equal(std::begin(kJmodMagic), std::end(kJmodMagic), head.begin());
}

std::uint64_t zipStartOffset(const RandomAccessInput& input)
{
    return locateDirectory(input).start;
}

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::openFile(const std::filesystem::path& file)
{
    return open(RandomAccessInput::openFile(file));
}

ZipArchive ZipArchive::openBytes(Bytes bytes)
{
    return open(RandomAccessInput::ofMemory(bytes));
}

ZipArchive ZipArchive::open(const RandomAccessInput& input)
{
    const ZipLayout layout = locateDirectory(input);
    ZipArchive archive(input.from(layout.start));
    archive.readDirectory(layout);
    return archive;
}

void ZipArchive::readRange(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    input_.readAt(offset, out);
}

void ZipArchive::readDirectory(const ZipLayout& layout)
{
    // Every header takes at least 46 bytes, so the directory's size bounds the count the
    // end record may claim.
    if (layout.directorySize > kMaxZipDirectorySize)
        throw FormatError("central directory too large (" + std::to_string(layout.directorySize) + " bytes)");
    if (layout.entryCount > layout.directorySize / kCentralSize)
        throw FormatError("central directory is too small for " + std::to_string(layout.entryCount) + " entries");
    directoryAt_ = layout.directoryAt - layout.start;
    const std::uint64_t directorySize = layout.directorySize;
    // Only the names and where each header is are kept: an archive is opened for a few of
    // its entries, whose headers are read again when they are (entryAt). The directory
    // passes through a window of a few pages rather than being held whole.
    std::vector<std::uint8_t> window;
    std::uint64_t windowAt = 0;  // where the window starts in the directory
    const auto bytesAt = [&](std::uint64_t at, std::size_t count) -> Bytes {
        if (at < windowAt || at - windowAt > window.size() || count > window.size() - (at - windowAt)) {
            window.resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(count, kDirectoryWindow), directorySize - at)));
            readRange(directoryAt_ + at, window);
            windowAt = at;
        }
        return Bytes(window).subspan(static_cast<std::size_t>(at - windowAt), count);
    };
    headers_.reserve(static_cast<std::size_t>(layout.entryCount));
    names_.reserve(static_cast<std::size_t>(directorySize - layout.entryCount * kCentralSize));
    std::uint64_t at = 0;
    for (std::uint64_t i = 0; i < layout.entryCount; ++i) {
        if (directorySize - at < kCentralSize)
            throw FormatError("central directory is damaged at entry " + std::to_string(i));
        const Bytes header = bytesAt(at, kCentralSize);
        if (littleEndian(header, 0, 4) != kCentralSignature)
            throw FormatError("central directory is damaged at entry " + std::to_string(i));
        const std::size_t nameLength = littleEndian(header, kCentralNameLengthAt, 2);
        const std::size_t extraLength = littleEndian(header, kCentralExtraLengthAt, 2);
        const std::size_t commentLength = littleEndian(header, kCentralCommentLengthAt, 2);
        if (directorySize - at - kCentralSize < nameLength + extraLength + commentLength)
            throw FormatError("central directory is damaged at entry " + std::to_string(i));
        const Bytes name = bytesAt(at + kCentralSize, nameLength);
        names_.append(reinterpret_cast<const char*>(name.data()), name.size());
        headers_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(names_.size())});
        at += kCentralSize + nameLength + extraLength + commentLength;
    }
    // Of two entries of one name the later is found, as the JVM's zip reader finds it.
    std::size_t capacity = 16;
    while (capacity < 2 * headers_.size())
        capacity *= 2;
    slots_.assign(capacity, 0);
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        const std::string_view name = nameOf(i);
        std::size_t slot = nameHash(name) & (capacity - 1);
        while (slots_[slot] != 0 && nameOf(slots_[slot] - 1) != name)
            slot = (slot + 1) & (capacity - 1);
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

ZipArchive::Entry ZipArchive::entryAt(std::size_t index) const
{
    // The header again, as the directory held it when the archive was opened; a file
    // changed since then fails here or at the local header.
    const std::uint64_t at = directoryAt_ + headers_[index].at;
    std::array<std::uint8_t, kCentralSize> header;
    readRange(at, header);
    const std::size_t nameLength = littleEndian(header, kCentralNameLengthAt, 2);
    if (littleEndian(header, 0, 4) != kCentralSignature || nameLength != nameOf(index).size())
        throw FormatError("cannot read entry: the archive changed since it was opened");
    Entry entry;
    entry.flags = static_cast<std::uint16_t>(littleEndian(header, kCentralFlagsAt, 2));
    entry.method = static_cast<std::uint16_t>(littleEndian(header, kCentralMethodAt, 2));
    entry.crc = static_cast<std::uint32_t>(littleEndian(header, kCentralCrcAt, 4));
    entry.compressedSize = littleEndian(header, kCentralCompressedSizeAt, 4);
    entry.size = littleEndian(header, kCentralSizeAt, 4);
    entry.localHeaderAt = littleEndian(header, kCentralLocalHeaderAt, 4);
    const bool full = entry.size == kZip64Marker || entry.compressedSize == kZip64Marker ||
                      entry.localHeaderAt == kZip64Marker;
    if (!full)
        return entry;
    // The ZIP64 extra field holds, in order, each value whose header field is full.
    std::vector<std::uint8_t> extra(littleEndian(header, kCentralExtraLengthAt, 2));
    readRange(at + kCentralSize + nameLength, extra);
    for (std::size_t field = 0; extra.size() - field >= 4;) {
        const auto id = littleEndian(extra, field, 2);
        const std::size_t length = littleEndian(extra, field + 2, 2);
        if (extra.size() - field - 4 < length)
            break;
        if (id == kZip64ExtraId) {
            std::size_t value = field + 4;
            for (std::uint64_t* target : {&entry.size, &entry.compressedSize, &entry.localHeaderAt}) {
                if (*target != kZip64Marker)
                    continue;
                if (field + 4 + length - value < 8)
                    break;
                *target = littleEndian(extra, value, 8);
                value += 8;
            }
        }
        field += 4 + length;
    }
    return entry;
}

std::optional<std::uint64_t> ZipArchive::find(std::string_view name) const
{
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = nameHash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
        if (nameOf(slots_[slot] - 1) == name)
            return slots_[slot] - 1;
    return std::nullopt;
}

void ZipArchive::read(std::uint64_t index, std::vector<std::uint8_t>& out) const
{
    readInto(index, out);
}

void ZipArchive::read(std::uint64_t index, std::string& out) const
{
    readInto(index, out);
}

template <class Buffer>
void ZipArchive::readInto(std::uint64_t index, Buffer& out) const
{
    if (index >= headers_.size())
        throw FormatError("no entry " + std::to_string(index));
    const Entry entry = entryAt(static_cast<std::size_t>(index));
    if (entry.flags & kFlagEncrypted)
        throw FormatError("cannot read entry: it is encrypted");
    if (entry.method != kMethodStored && entry.method != kMethodDeflated)
        throw FormatError("cannot read entry: unsupported compression method " + std::to_string(entry.method));
    if (entry.size > kMaxEntrySize)
        throw FormatError("entry too large (" + std::to_string(entry.size) + " bytes)");
    const bool plausible = entry.compressedSize <= input_.size() &&
                           (entry.method == kMethodStored ? entry.size == entry.compressedSize
                                                          : deflatedSizeIsPlausible(entry.compressedSize, entry.size));
    if (!plausible)
        throw FormatError("corrupt entry: " + std::to_string(entry.compressedSize) + " stored bytes cannot hold " +
                          std::to_string(entry.size));

    std::array<std::uint8_t, kLocalSize> local;
    readRange(entry.localHeaderAt, local);
    if (littleEndian(local, 0, 4) != kLocalSignature)
        throw FormatError("cannot read entry: no local header where the directory says");
    const std::uint64_t dataAt = entry.localHeaderAt + kLocalSize + littleEndian(local, kLocalNameLengthAt, 2) +
                                 littleEndian(local, kLocalExtraLengthAt, 2);
    if (dataAt > input_.size() || entry.compressedSize > input_.size() - dataAt)
        throw FormatError("entry data lies outside the file");

    const auto size = static_cast<std::size_t>(entry.size);
    if (entry.method == kMethodStored) {
        out.resize(size);
        readRange(dataAt, {reinterpret_cast<std::uint8_t*>(out.data()), size});
    } else {
        out.resize(size + 1);  // one byte more shows an entry longer than it claims
        inflateEntry(entry, dataAt, {reinterpret_cast<std::uint8_t*>(out.data()), size + 1});
        out.resize(size);
    }
    const auto crc = ::crc32_z(::crc32(0, nullptr, 0), reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
    if (crc != entry.crc)
        throw FormatError("cannot read entry: CRC error");
}

void ZipArchive::inflateEntry(const Entry& entry, std::uint64_t dataAt, std::span<std::uint8_t> out) const
{
    z_stream stream{};
    if (::inflateInit2(&stream, -MAX_WBITS) != Z_OK)  // raw deflate data, no zlib header
        throw FormatError("cannot read entry: the inflater cannot start");
    struct End {
        z_stream* s;
        ~End() { ::inflateEnd(s); }
    } end{&stream};

    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    std::vector<std::uint8_t> chunk;
    const bool memory = input_.memory().has_value();
    std::uint64_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const std::uint64_t left = entry.compressedSize - consumed;
            if (left == 0)
                throw FormatError("cannot read entry: the deflated data ends early");
            // Straight from memory, or through a buffer from a file; the caller checked
            // that the data lies within the input.
            const std::uint64_t given = memory ? std::min<std::uint64_t>(left, 1u << 30)
                                               : std::min<std::uint64_t>(left, kInflateChunk);
            stream.next_in = const_cast<std::uint8_t*>(
                input_.bytesAt(dataAt + consumed, static_cast<std::size_t>(given), chunk).data());
            stream.avail_in = static_cast<uInt>(given);
            consumed += given;
        }
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_out == 0)
            break;  // the data goes on past the size the directory gives
        if (status != Z_OK && status != Z_STREAM_END)
            throw FormatError(std::string("cannot read entry: corrupt deflated data") +
                              (stream.msg ? std::string(" (") + stream.msg + ")" : std::string()));
        if (stream.avail_out == 0 && status != Z_STREAM_END)
            break;
    }
    const std::uint64_t got = out.size() - stream.avail_out;
    if (got != entry.size)
        throw FormatError("entry has " + std::string(got > entry.size ? "more" : std::to_string(got)) +
                          " bytes, the directory says " + std::to_string(entry.size));
}

}  // namespace qv
