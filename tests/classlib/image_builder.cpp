/*
 * Turns queued resources into a runtime image in memory. addClass and addResource only record
 * resources and packages. build adds one /packages resource per package, then gives each resource
 * its stored bytes, a location record of tagged attributes and a full name. placeAll turns the
 * names into a perfect-hash table. The output is a header, the redirect and slot tables, then the
 * locations, interned strings and data. Multi-byte fields follow the file-level bigEndianImage
 * flag, which each build call sets before writing anything.
 */
#include "image_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <zlib.h>

#include "classlib/formats/runtime_image.h"

namespace qv::test {
namespace {

// The image's own fields are in the byte order of the machine that wrote it.
bool bigEndianImage = false;

// Writes the low `size` bytes of v. For v 0x0102 and size 4 this gives 02 01 00 00 for a
// little-endian image and 00 00 01 02 for a big-endian one.
void putBytes(std::string& out, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>(v >> (8 * (bigEndianImage ? size - 1 - i : i)));
}
void putU4(std::string& out, std::uint32_t v) { putBytes(out, v, 4); }
void putU8(std::string& out, std::uint64_t v) { putBytes(out, v, 8); }

// Interns strings into one pool of NUL-terminated bytes. The constructor adds "" first, so offset
// 0 always names the empty string.
class Strings {
public:
    Strings() { add(""); }
    std::uint32_t add(const std::string& s)
    {
        // A repeated string returns its first offset and adds no bytes.
        if (auto it = offsets_.find(s); it != offsets_.end())
            return it->second;
        const auto offset = static_cast<std::uint32_t>(bytes_.size());
        bytes_ += s;
        bytes_ += '\0';
        offsets_[s] = offset;
        return offset;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::map<std::string, std::uint32_t> offsets_;
};

// A value of zero writes nothing. Otherwise a tag byte holds the kind shifted up by three and the
// length minus one, and the value follows in as few bytes as it needs, high byte first whatever
// the image's byte order. Example: kind 5, value 0x1234 gives 0x29 0x12 0x34.
void putAttribute(std::string& out, int kind, std::uint64_t value)
{
    if (value == 0)
        return;
    int length = 1;
    while (length < 8 && (value >> (8 * length)) != 0)
        ++length;
    out += static_cast<char>(kind << 3 | (length - 1));
    for (int i = length - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i));
}

// Wraps bytes in a header of magic, stored size, original size, decompressor name offset, a zero
// word and a byte 1. Only Zip storage deflates; Named storage keeps the bytes raw behind the
// header.
std::string compressedForm(const std::string& bytes, bool deflate, std::uint32_t decompressorName)
{
    std::string payload = bytes;
    if (deflate) {
        // compressBound gives room for the worst case; the second resize trims to the size
        // compress2 reports.
        uLongf size = compressBound(bytes.size());
        payload.resize(size);
        compress2(reinterpret_cast<Bytef*>(payload.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), 9);
        payload.resize(size);
    }
    std::string out;
    putU4(out, 0xCAFEFAFA);
    putU8(out, payload.size());
    putU8(out, bytes.size());
    putU4(out, decompressorName);
    putU4(out, 0);
    out += '\1';
    return out + payload;
}

// For module java.base, parent java/lang, base Object and extension class, the name is
// /java.base/java/lang/Object.class. A packages entry gives /packages/java.lang.
std::string fullName(const std::string& module, const std::string& parent, const std::string& base,
                     const std::string& extension)
{
    std::string name;
    if (!module.empty())
        name += "/" + module + "/";
    if (!parent.empty())
        name += parent + "/";
    name += base;
    if (!extension.empty())
        name += "." + extension;
    return name;
}

// Places every name in a table of `length` slots; false when some bucket finds no seed.
bool placeAll(const std::vector<std::string>& names, std::uint32_t length, std::vector<std::int32_t>& redirect,
              std::vector<std::int64_t>& slotOf)
{
    constexpr std::int32_t kMaxSeed = 100000;
    redirect.assign(length, 0);
    slotOf.assign(length, -1);
    std::map<std::uint32_t, std::vector<std::size_t>> buckets;
    for (std::size_t i = 0; i < names.size(); ++i)
        buckets[imageHash(names[i]) % length].push_back(i);
    std::vector<std::pair<std::uint32_t, std::vector<std::size_t>>> ordered(buckets.begin(), buckets.end());
    // Larger buckets go first, while most slots are free. The sort is stable, so ties keep bucket
    // order, and single-name buckets come last.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& [bucket, members] : ordered) {
        if (members.size() == 1) {
            // A free slot always exists here: the table has at least as many slots as names, and
            // only names already placed fill slots.
            const auto free = std::find(slotOf.begin(), slotOf.end(), -1) - slotOf.begin();
            slotOf[free] = static_cast<std::int64_t>(members[0]);
            // A single name is stored as -1 - slot, so slot 0 becomes -1 and slot 3 becomes -4.
            // Seeds start at 1 and unused buckets stay 0, so the three cases never overlap.
            redirect[bucket] = static_cast<std::int32_t>(-1 - free);
            continue;
        }
        std::int32_t seed = 1;
        for (; seed <= kMaxSeed; ++seed) {
            std::vector<std::uint32_t> slots;
            for (const std::size_t i : members)
                slots.push_back(imageHash(names[i], static_cast<std::uint32_t>(seed)) % length);
            std::vector<std::uint32_t> unique = slots;
            std::sort(unique.begin(), unique.end());
            // A seed is rejected when two members land on one slot or any member lands on a taken
            // slot.
            if (std::adjacent_find(unique.begin(), unique.end()) != unique.end() ||
                std::any_of(slots.begin(), slots.end(), [&](std::uint32_t s) { return slotOf[s] != -1; }))
                continue;
            for (std::size_t k = 0; k < members.size(); ++k)
                slotOf[slots[k]] = static_cast<std::int64_t>(members[k]);
            redirect[bucket] = seed;
            break;
        }
        // No seed up to kMaxSeed works at this length, and build then retries with a longer table.
        if (seed > kMaxSeed)
            return false;
    }
    return true;
}

}  // namespace

void ImageBuilder::addClass(const std::string& module, const std::string& internalName, const std::string& bytes,
                            Storage storage, const std::string& decompressor)
{
    // For java/lang/Object, parent is java/lang and base is Object. A name without a slash gets an
    // empty parent and so the empty package.
    const auto slash = internalName.rfind('/');
    const std::string parent = slash == std::string::npos ? "" : internalName.substr(0, slash);
    const std::string base = slash == std::string::npos ? internalName : internalName.substr(slash + 1);
    addResource(module, parent, base, "class", bytes, storage, decompressor);
    std::string dotted = parent;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    // Each package and module pair is kept once, in the order first seen.
    if (std::find(packages_.begin(), packages_.end(), std::make_pair(dotted, module)) == packages_.end())
        packages_.emplace_back(dotted, module);
}

void ImageBuilder::addResource(const std::string& module, const std::string& parent, const std::string& base,
                               const std::string& extension, const std::string& bytes, Storage storage,
                               const std::string& decompressor)
{
    // Resources are only queued; all encoding waits for build.
    resources_.push_back({module, parent, base, extension, bytes, storage, decompressor});
}

std::string ImageBuilder::build(bool bigEndian) const
{
    // build is const but sets the file-level flag that putBytes reads, including inside
    // compressedForm.
    bigEndianImage = bigEndian;
    // Working on a copy keeps the /packages resources out of resources_, so each build call starts
    // from the same list.
    std::vector<Resource> all = resources_;
    Strings strings;
    // One /packages entry per package, a pair (is empty, module) for each module that has it.
    std::map<std::string, std::string> pairsOf;
    // The map sorts packages by name. A package shared by several modules gets one entry with one
    // pair per module.
    for (const auto& [package, module] : packages_) {
        putU4(pairsOf[package], 0);
        putU4(pairsOf[package], strings.add(module));
    }
    for (const auto& [package, pairs] : pairsOf)
        all.push_back({"packages", "", package, "", pairs, Storage::Stored, ""});

    std::string locations(1, '\0');  // offset 0 is never a real location
    std::string data;
    std::vector<std::uint32_t> locationOf;
    std::vector<std::string> names;
    for (const Resource& r : all) {
        std::string stored = r.bytes;
        // Stored resources keep a compressed size of 0, so putAttribute writes no attribute of
        // kind 6 for them.
        std::uint64_t compressed = 0;
        if (r.storage != Storage::Stored) {
            stored = compressedForm(r.bytes, r.storage == Storage::Zip, strings.add(r.decompressor));
            compressed = stored.size();
        }
        // The offset is taken before the attributes are written, so it points at this record's
        // first tag byte.
        locationOf.push_back(static_cast<std::uint32_t>(locations.size()));
        putAttribute(locations, 1, strings.add(r.module));
        putAttribute(locations, 2, strings.add(r.parent));
        putAttribute(locations, 3, strings.add(r.base));
        putAttribute(locations, 4, strings.add(r.extension));
        // The data offset is relative to the start of the data section, and the size of kind 7 is
        // always the size before compression.
        putAttribute(locations, 5, data.size());
        putAttribute(locations, 6, compressed);
        putAttribute(locations, 7, r.bytes.size());
        // The zero byte ends the record; a tag byte is never zero, because each kind written here
        // is at least 1.
        locations += '\0';
        data += stored;
        names.push_back(fullName(r.module, r.parent, r.base, r.extension));
    }

    // The perfect hash: buckets of several names get a seed that sends each to a free
    // slot; single names get their slot directly (-1 - slot). The table may be longer
    // than the number of names; when no seed separates a bucket, it grows.
    std::uint32_t length = static_cast<std::uint32_t>(names.size()) | 1;
    std::vector<std::int32_t> redirect;
    std::vector<std::int64_t> slotOf;  // slot -> name index, -1 for a free slot
    // The length grows by 2, so it stays odd.
    while (!placeAll(names, length, redirect, slotOf))
        length += 2;
    std::string image;
    // The header holds seven 32-bit words, written with the image's byte order. After the three
    // fixed words come the number of names, the table length, and the byte sizes of the locations
    // and strings sections.
    putU4(image, 0xCAFEDADA);
    putU4(image, 1u << 16);
    putU4(image, 0);
    putU4(image, static_cast<std::uint32_t>(names.size()));
    putU4(image, length);
    putU4(image, static_cast<std::uint32_t>(locations.size()));
    putU4(image, static_cast<std::uint32_t>(strings.bytes().size()));
    for (const std::int32_t r : redirect)
        putU4(image, static_cast<std::uint32_t>(r));
    // A free slot points at location 0, the single zero byte at the start of the locations
    // section.
    for (const std::int64_t name : slotOf)
        putU4(image, name < 0 ? 0 : locationOf[static_cast<std::size_t>(name)]);  // 0: the empty location
    // The sections follow each other without padding, so data offsets are counted from the end of
    // the strings pool.
    return image + locations + strings.bytes() + data;
}

}  // namespace qv::test
