/*
 * Writes zip archives in memory and then to a file. Each entry's local header and data go to
 * `zip`, while its central header is collected in `directory` and appended once all entries are
 * written. With more than 65535 entries a ZIP64 end record and locator come next, and the classic
 * end record always comes last. Deflated entries use raw deflate from zlib, and the CRC is always
 * taken over the uncompressed bytes.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace qv::test {
namespace {

// General-purpose flag bit 11, set in both the local and central headers to mark names as UTF-8.
constexpr std::uint16_t kUtf8NamesFlag = 0x0800;

// Appends the low `bytes` bytes of value, least significant first, as zip fields are; e.g.
// put(out, 0x1234, 2) appends 0x34, 0x12, and higher bits are dropped.
void put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string rawDeflate(const std::string& bytes)
{
    // Negative window bits give raw deflate with no zlib header or trailer, which is the form zip
    // method 8 stores.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound is the largest possible output, so a single deflate call with Z_FINISH fits and
    // must end in Z_STREAM_END.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

}  // namespace

void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries, int padding,
              std::size_t zip64ExtensibleData)
{
    std::vector<ZipEntry> all = entries;
    for (int i = 0; i < padding; ++i)
        all.push_back({"pad/" + std::to_string(i), "", false});

    std::string zip, directory;
    for (const auto& e : all) {
        const std::string data = e.deflate ? rawDeflate(e.bytes) : e.bytes;
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size()));
        const std::uint16_t method = e.deflate ? 8 : 0;
        // The local header's offset, taken before the header is written, is what the central
        // header records.
        const auto offset = zip.size();
        // Local header: signature, version, flags, method, time, date, crc, sizes, name and extra lengths.
        put(zip, 0x04034b50, 4), put(zip, 20, 2), put(zip, kUtf8NamesFlag, 2), put(zip, method, 2);
        put(zip, 0, 2), put(zip, 0x21, 2), put(zip, crc, 4), put(zip, data.size(), 4), put(zip, e.bytes.size(), 4);
        put(zip, e.name.size(), 2), put(zip, 0, 2);
        zip += e.name;
        zip += data;
        // Central header: as above with the version made by, comment length, disk, attributes, offset.
        put(directory, 0x02014b50, 4), put(directory, 20, 2), put(directory, 20, 2);
        put(directory, kUtf8NamesFlag, 2), put(directory, method, 2), put(directory, 0, 2), put(directory, 0x21, 2);
        put(directory, crc, 4), put(directory, data.size(), 4), put(directory, e.bytes.size(), 4);
        put(directory, e.name.size(), 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 4), put(directory, offset, 4);
        directory += e.name;
    }
    const auto directoryAt = zip.size();
    zip += directory;
    // At exactly 65535 entries the classic 2-byte counts still fit, so ZIP64 starts at 65536.
    const bool zip64 = all.size() > 0xFFFF;
    if (zip64) {
        const auto recordAt = zip.size();
        // ZIP64 end record (56 bytes) and its locator (20 bytes).
        put(zip, 0x06064b50, 4), put(zip, 44 + zip64ExtensibleData, 8), put(zip, 45, 2), put(zip, 45, 2);
        put(zip, 0, 4), put(zip, 0, 4);
        put(zip, all.size(), 8), put(zip, all.size(), 8), put(zip, directory.size(), 8), put(zip, directoryAt, 8);
        zip += std::string(zip64ExtensibleData, 'x');
        // Locator: disk 0, the absolute offset of the ZIP64 end record, total disks 1.
        put(zip, 0x07064b50, 4), put(zip, 0, 4), put(zip, recordAt, 8), put(zip, 1, 4);
    }
    // 0xFFFF in both count fields sends readers to the ZIP64 record for the real count.
    const std::uint64_t count = zip64 ? 0xFFFF : all.size();
    put(zip, 0x06054b50, 4), put(zip, 0, 2), put(zip, 0, 2), put(zip, count, 2), put(zip, count, 2);
    put(zip, directory.size(), 4), put(zip, directoryAt, 4), put(zip, 0, 2);

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(zip.data(), static_cast<std::streamsize>(zip.size()));
    // The stream state after write catches both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Offsets inside zipBytes are not shifted, so they stay relative to the zip's own start.
std::string withStub(const std::string& stub, const std::string& zipBytes) { return stub + zipBytes; }

}  // namespace qv::test
