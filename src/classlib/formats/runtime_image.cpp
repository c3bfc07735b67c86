/*
 * Reads a runtime image laid out as a header, then an index made of a redirect table, an offsets
 * table, a locations area and a strings area, then the resources. The constructor checks the
 * header, checks that the index fits in the file, and wraps the index in a PagedRegion so that
 * look-ups read only the pages they touch. find hashes a full name into the redirect table,
 * follows the redirect to a slot, decodes that slot's location attributes, and confirms the name
 * part by part against the strings area. read copies or views a resource's stored bytes, then
 * removes up to eight layers of zlib compression, each introduced by a header whose decompressor
 * name points into the strings area. moduleOfPackage combines find and read on a "/packages/"
 * entry.
 */
#include "classlib/formats/runtime_image.h"

#include "classlib/formats/format_limits.h"

#include <array>
#include <cstring>
#include <limits>

#include <zlib.h>

namespace qv {
namespace {

constexpr std::uint32_t kImageMagic = 0xCAFEDADA;
constexpr std::uint32_t kMajorVersion = 1;
// These are byte offsets of header fields, each read as a u4 in the image's byte order.
constexpr std::size_t kVersionAt = 4, kTableLengthAt = 16, kLocationsSizeAt = 20, kStringsSizeAt = 24;
constexpr std::uint32_t kHashMultiplier = 0x01000193;

// Location attribute kinds.
enum Attribute : std::uint8_t {
    kEnd = 0,
    kModule = 1,
    kParent = 2,
    kBase = 3,
    kExtension = 4,
    kOffset = 5,
    kCompressed = 6,
    kUncompressed = 7,
};
// This count bounds the values array in locationAt; attribute kinds of 8 or more are rejected.
constexpr std::uint8_t kAttributeKinds = 8;

// Compressed resources: a chain of headers, each followed by its payload.
//   u4 magic CAFEFAFA | u8 compressed size | u8 uncompressed size |
//   u4 decompressor name (string offset) | u4 decompressor config | u1 is terminal
constexpr std::uint32_t kCompressionMagic = 0xCAFEFAFA;
// The header is 4 + 8 + 8 + 4 + 4 + 1 = 29 bytes, matching the layout above.
constexpr std::size_t kCompressionHeaderSize = 29;
constexpr std::size_t kCompressedSizeAt = 4, kUncompressedSizeAt = 12, kDecompressorAt = 20;
// This depth limit stops a chain of headers from being followed without end.
constexpr int kMaxCompressionLayers = 8;

void inflateZlib(Bytes in, std::vector<std::uint8_t>& out, std::uint64_t expectedSize)
{
    // The output is sized to the expected length in advance, and Z_FINISH requires the whole
    // stream to inflate in this one call; output longer than expected runs out of room and does
    // not reach Z_STREAM_END. Callers keep both sizes under kMaxEntrySize, so the uInt casts keep
    // their values.
    out.resize(expectedSize);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw FormatError("zlib cannot start");
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const std::uint64_t produced = stream.total_out;
    // inflateEnd runs before the status check, so zlib's state is freed whether or not the check
    // fails.
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != expectedSize)
        throw FormatError("corrupt zip-compressed resource");
}

}  // namespace

bool hasRuntimeImageMagic(Bytes head)
{
    return head.size() >= 4 &&
           (readU4(head, 0, ByteOrder::Little) == kImageMagic || readU4(head, 0, ByteOrder::Big) == kImageMagic);
}

// Each byte is mixed in by a wrapping multiply followed by an XOR, and the mask keeps the result
// between 0 and 0x7FFFFFFF.
std::uint32_t imageHash(std::string_view text, std::uint32_t seed)
{
    for (const char c : text)
        seed = (seed * kHashMultiplier) ^ static_cast<std::uint8_t>(c);
    return seed & 0x7FFFFFFF;
}

namespace {

struct Header {
    ByteOrder order = ByteOrder::Little;
    std::uint32_t tableLength = 0, locationsSize = 0, stringsSize = 0;
};

Header readHeader(Bytes bytes)
{
    Header header;
    if (readU4(bytes, 0, ByteOrder::Little) == kImageMagic)
        header.order = ByteOrder::Little;
    else if (readU4(bytes, 0, ByteOrder::Big) == kImageMagic)
        header.order = ByteOrder::Big;
    else
        throw FormatError("not a runtime image (bad magic)");
    const auto u4 = [&](std::size_t at) { return readU4(bytes, at, header.order); };
    // The major version is the upper 16 bits of the field; the minor version, in the lower 16,
    // appears only in the error message.
    if (u4(kVersionAt) >> 16 != kMajorVersion)
        throw FormatError("unsupported runtime image version " + std::to_string(u4(kVersionAt) >> 16) + "." +
                          std::to_string(u4(kVersionAt) & 0xFFFF));
    header.tableLength = u4(kTableLengthAt);
    header.locationsSize = u4(kLocationsSizeAt);
    header.stringsSize = u4(kStringsSizeAt);
    return header;
}

}  // namespace

RuntimeImage::RuntimeImage(RandomAccessInput input)
{
    if (input.size() < kHeaderSize)
        throw FormatError("not a runtime image (too short)");
    std::array<std::uint8_t, kHeaderSize> headerBytes;
    input.readAt(0, headerBytes);
    const Header header = readHeader(headerBytes);
    order_ = header.order;
    tableLength_ = header.tableLength;
    locationsSize_ = header.locationsSize;
    stringsSize_ = header.stringsSize;
    // Example layout: with tableLength 100 and locationsSize 5000, the offsets table starts 400
    // bytes after the header, the locations 800 bytes after it, and the strings 5800 bytes after
    // it.
    redirectStart_ = kHeaderSize;
    offsetsStart_ = redirectStart_ + std::size_t{4} * tableLength_;
    locationsStart_ = offsetsStart_ + std::size_t{4} * tableLength_;
    stringsStart_ = locationsStart_ + locationsSize_;
    // 64-bit sums of 32-bit counts: none can overflow.
    const std::uint64_t indexSize =
        kHeaderSize + std::uint64_t{8} * header.tableLength + header.locationsSize + header.stringsSize;
    // The index must fit in the file before the PagedRegion allocates a buffer of the index's
    // size.
    if (indexSize > input.size())
        throw FormatError("runtime image index (" + std::to_string(indexSize) + " bytes) is longer than the file");
    if (indexSize > std::numeric_limits<std::size_t>::max())
        throw FormatError("runtime image index (" + std::to_string(indexSize) + " bytes) is too large");
    index_.emplace(input, 0, static_cast<std::size_t>(indexSize));
    // The resources start right after the index, and location offsets are relative to that point.
    resources_ = input.from(indexSize);
}

std::uint32_t RuntimeImage::tableEntry(std::size_t tableStart, std::uint32_t slot) const
{
    if (slot >= tableLength_)
        throw FormatError("slot " + std::to_string(slot) + " out of range");
    // Checking the slot against tableLength_ keeps the read inside the table it names.
    return readU4(index_->at(tableStart + std::size_t{4} * slot, 4), 0, order_);
}

RuntimeImage::Location RuntimeImage::locationAt(std::uint32_t slot) const
{
    const std::uint32_t offset = tableEntry(offsetsStart_, slot);
    if (offset >= locationsSize_)
        throw FormatError("location offset " + std::to_string(offset) + " out of range");
    std::uint64_t values[kAttributeKinds] = {};
    std::size_t at = locationsStart_ + offset;
    const std::size_t end = locationsStart_ + locationsSize_;
    const auto runsPast = [&] {
        return FormatError("location at " + std::to_string(offset) + " runs past the locations area");
    };
    while (true) {
        if (at >= end)
            throw runsPast();
        // Each attribute begins with one byte: the kind in its top 5 bits and the value's length
        // minus one in its low 3 bits. For example, 0x2B is kind 5 (kOffset) with a 4-byte value.
        const std::uint8_t header = index_->at(at++, 1)[0];
        const std::uint8_t kind = header >> 3;
        // kEnd closes the list; its length bits are ignored, and no value bytes follow it.
        if (kind == kEnd)
            break;
        const std::size_t length = (header & 7u) + 1;
        if (length > end - at)
            throw runsPast();
        // Values are big-endian whatever the image's byte order, and 1 to 8 bytes long.
        const std::uint64_t value = readUnsigned(index_->at(at, length), 0, length, ByteOrder::Big);
        at += length;
        if (kind >= kAttributeKinds)
            throw FormatError("unknown location attribute " + std::to_string(kind));
        // A repeated kind keeps its last value, and a kind that never appears stays 0.
        values[kind] = value;
    }
    const auto stringOffset = [&](Attribute kind) {
        if (values[kind] > 0xFFFFFFFFu)
            throw FormatError("location string offset out of range");
        return static_cast<std::uint32_t>(values[kind]);
    };
    // A string attribute that is absent points at offset 0 of the strings area.
    return Location{stringOffset(kModule),      stringOffset(kParent),  stringOffset(kBase),
                    stringOffset(kExtension),   values[kOffset],        values[kCompressed],
                    values[kUncompressed]};
}

std::string_view RuntimeImage::string(std::uint32_t offset) const
{
    if (offset >= stringsSize_)
        throw FormatError("string offset " + std::to_string(offset) + " out of range");
    // The strings area ends the index, so the string ends within it or not at all.
    const auto text = index_->until(stringsStart_ + offset, 0);
    if (!text)
        throw FormatError("string at " + std::to_string(offset) + " is not terminated");
    return {reinterpret_cast<const char*>(text->data()), text->size()};
}

std::vector<std::uint32_t> RuntimeImage::stringsWhere(const std::function<bool(std::string_view)>& wanted) const
{
    std::vector<std::uint32_t> offsets;
    // The whole strings area is loaded at once, because every string in it is scanned.
    const Bytes strings = index_->at(stringsStart_, stringsSize_);
    const char* const area = reinterpret_cast<const char*>(strings.data());
    for (std::size_t at = 0; at < stringsSize_;) {
        // A trailing run without a NUL is skipped, not reported. The offsets are relative to the
        // strings area, as string() expects. Example: the area "a\0bc\0" gives offsets 0 and 2.
        const void* nul = std::memchr(area + at, 0, stringsSize_ - at);
        const std::size_t end = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - area) : stringsSize_;
        if (nul && wanted(std::string_view(area + at, end - at)))
            offsets.push_back(static_cast<std::uint32_t>(at));
        at = end + 1;
    }
    return offsets;
}

std::string RuntimeImage::fullName(const Location& l) const
{
    // Empty parts are left out together with their separators. Example: module "java.base", parent
    // "java/lang", base "Object" and extension "class" give "/java.base/java/lang/Object.class".
    std::string name;
    if (const auto module = string(l.module); !module.empty())
        (name += '/').append(module) += '/';
    if (const auto parent = string(l.parent); !parent.empty())
        name.append(parent) += '/';
    name += string(l.base);
    if (const auto extension = string(l.extension); !extension.empty())
        (name += '.').append(extension);
    return name;
}

// Compares piecewise so that a look-up builds no string.
bool RuntimeImage::matches(const Location& l, std::string_view name) const
{
    const auto consume = [&name](std::string_view part) {
        if (!name.starts_with(part))
            return false;
        name.remove_prefix(part.size());
        return true;
    };
    if (const auto module = string(l.module); !module.empty())
        if (!consume("/") || !consume(module) || !consume("/"))
            return false;
    if (const auto parent = string(l.parent); !parent.empty())
        if (!consume(parent) || !consume("/"))
            return false;
    if (!consume(string(l.base)))
        return false;
    if (const auto extension = string(l.extension); !extension.empty())
        if (!consume(".") || !consume(extension))
            return false;
    // All of the name must be consumed, so a name with extra trailing characters does not match.
    return name.empty();
}

std::optional<RuntimeImage::Location> RuntimeImage::find(std::string_view fullName) const
{
    if (tableLength_ == 0)
        return std::nullopt;
    const std::uint32_t bucket = imageHash(fullName) % tableLength_;
    // The table entry is read as signed: 0 means the bucket is empty, a negative value encodes a
    // slot directly, and a positive value is a seed for hashing the name again.
    const auto redirect = static_cast<std::int32_t>(tableEntry(redirectStart_, bucket));
    std::uint64_t slot;
    if (redirect == 0)
        return std::nullopt;
    // The slot is -1 minus the redirect, so -1 gives slot 0 and -5 gives slot 4; the value is
    // widened to 64 bits before the subtraction.
    if (redirect < 0)
        slot = static_cast<std::uint64_t>(-1 - static_cast<std::int64_t>(redirect));
    else
        slot = imageHash(fullName, static_cast<std::uint32_t>(redirect)) % tableLength_;
    // A direct slot comes from the file and can exceed the table, so it is checked here.
    if (slot >= tableLength_)
        throw FormatError("hash redirect to slot " + std::to_string(slot) + " out of range");
    const Location location = locationAt(static_cast<std::uint32_t>(slot));
    if (!matches(location, fullName))
        return std::nullopt;  // the hash gives false positives for absent names
    return location;
}

Bytes RuntimeImage::read(const Location& l, std::vector<std::uint8_t>& buffer) const
{
    // A compressed size of 0 means the resource is stored as is, with its uncompressed size.
    const std::uint64_t stored = l.compressedSize != 0 ? l.compressedSize : l.uncompressedSize;
    const std::uint64_t available = resources_->size();
    // The bounds are checked by subtraction, so the offset and the size cannot overflow when
    // added.
    if (l.offset > available || stored > available - l.offset)
        throw FormatError("resource at " + std::to_string(l.offset) + " (" + std::to_string(stored) +
                          " bytes) runs past the end of the image");
    // The size limit applies before bytesAt resizes buffer to the stored size.
    if (stored > kMaxEntrySize)
        throw FormatError("resource too large (" + std::to_string(stored) + " bytes)");
    Bytes content;
    try {
        content = resources_->bytesAt(l.offset, static_cast<std::size_t>(stored), buffer);
    } catch (const FormatError& e) {
        throw FormatError("cannot read the resource at " + std::to_string(l.offset) + ": " + e.what());
    }
    if (l.compressedSize == 0)
        return content;

    std::vector<std::uint8_t> layer;
    // The loop stops at the first bytes that do not start with the header magic; those are the
    // final payload. Each layer inflates from a view of buffer or of memory into layer, and the
    // swap then puts the new bytes in buffer, so the input and output of a layer never share
    // storage.
    for (int depth = 0; content.size() >= kCompressionHeaderSize && readU4(content, 0, order_) == kCompressionMagic;
         ++depth) {
        // The check runs at the start of a ninth layer, so at most eight layers are removed.
        if (depth == kMaxCompressionLayers)
            throw FormatError("too many compression layers");
        const std::uint64_t compressed = readU8(content, kCompressedSizeAt, order_);
        const std::uint64_t uncompressed = readU8(content, kUncompressedSizeAt, order_);
        const std::string_view decompressor = string(readU4(content, kDecompressorAt, order_));
        // The loop condition ensures content holds at least 29 bytes, so this subtraction cannot
        // wrap.
        if (compressed > content.size() - kCompressionHeaderSize)
            throw FormatError("compressed resource runs past its end");
        if (uncompressed > kMaxEntrySize || compressed > kMaxEntrySize)
            throw FormatError("compressed resource too large (" + std::to_string(uncompressed) + " bytes)");
        if (decompressor != "zip")
            throw FormatError("unsupported compression \"" + std::string(decompressor) + "\"");
        // Example: a compressed size of 10 allows at most 10 * 1100 + 64 = 11064 uncompressed
        // bytes.
        if (!deflatedSizeIsPlausible(compressed, uncompressed))
            throw FormatError("corrupt zip-compressed resource (" + std::to_string(compressed) + " bytes cannot inflate to " +
                              std::to_string(uncompressed) + ")");
        inflateZlib(content.subspan(kCompressionHeaderSize, compressed), layer, uncompressed);
        buffer.swap(layer);
        content = buffer;
    }
    // Only compressed resources reach this check, because stored ones return earlier; the final
    // layer's size must equal the location's uncompressed size.
    if (content.size() != l.uncompressedSize)
        throw FormatError("resource has " + std::to_string(content.size()) + " bytes, its location says " +
                          std::to_string(l.uncompressedSize));
    return content;
}

std::optional<std::string_view> RuntimeImage::moduleOfPackage(std::string_view dottedPackage) const
{
    // Example: the package "java.lang" is looked up as "/packages/java.lang".
    std::string name = "/packages/";
    name += dottedPackage;
    const auto location = find(name);
    if (!location)
        return std::nullopt;
    std::vector<std::uint8_t> buffer;
    // buffer is local, but the string_view returned below points into the index, not into buffer,
    // so it outlives this call.
    const Bytes pairs = read(*location, buffer);
    // Pairs of u4 (is empty, module name) in the image's byte order; the module that
    // really holds classes of the package has "is empty" 0.
    for (std::size_t at = 0; at + 8 <= pairs.size(); at += 8) {
        // A trailing run of fewer than 8 bytes is ignored.
        if (readU4(pairs, at, order_) == 0)
            return string(readU4(pairs, at + 4, order_));
    }
    return std::nullopt;
}

}  // namespace qv
