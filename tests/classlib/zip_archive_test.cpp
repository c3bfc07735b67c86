/*
 * Tests ZipArchive on archives that test::writeZip builds: one deflated entry of 3003 bytes, one
 * stored entry, and optionally empty padding entries that push the count past 65535 and so into
 * ZIP64 records. Each archive is opened from memory with openBytes or from disk with openFile.
 * Most tests then overwrite a few bytes at known header offsets and check that the FormatError
 * message names the problem. They also check that the other entry still reads. entryText is the
 * common reader: it calls find and then read, so an absent name and an empty entry stay
 * distinguishable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "error_text.h"
#include "classlib/formats/zip_archive.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

Bytes bytesOf(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Gives "<absent>" when find yields nothing, so a missing name is told apart from an entry that
// exists but is empty (such as a padding entry, which reads as "").
std::string entryText(const ZipArchive& archive, const std::string& name)
{
    const auto index = archive.find(name);
    if (!index)
        return "<absent>";
    std::vector<std::uint8_t> buffer;
    archive.read(*index, buffer);
    return {buffer.begin(), buffer.end()};
}

// 3003 bytes that deflate to far fewer, so the deflated entry's compressed and uncompressed sizes
// differ; the trailing "end" shows the last bytes came through intact.
const std::string kBig = std::string(3000, 'a') + "end";

// The file name carries the padding, so calls with different padding in one directory do not
// overwrite each other; padding 70000 gives 70002 entries and with them ZIP64 end records.
std::string sampleZip(const test::TempDir& dir, int padding = 0)
{
    const auto file = dir / ("sample" + std::to_string(padding) + ".zip");
    test::writeZip(file, {{"p/A.class", kBig, true}, {"p/B.class", "stored bytes", false}}, padding);
    return test::readBytes(file);
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesWithAndWithoutAStub)
{
    const test::TempDir dir;
    const std::string zip = sampleZip(dir);
    // No stub, a 4-byte header of the kind a jmod starts with, and a shell script; withStub only
    // prepends, so the zip's own offsets still count from its first byte and the reader must find
    // where the zip starts.
    for (const std::string& stub : {std::string(), std::string("JM\x01\x00", 4), std::string("#!/bin/sh\nexit 0\n")}) {
        const std::string bytes = test::withStub(stub, zip);
        // With the stub simply prepended, the zip must start exactly stub.size() bytes in, e.g. 4
        // for the jmod-style header.
        EXPECT_EQ(zipStartOffset(RandomAccessInput::ofMemory(bytesOf(bytes))), stub.size());
        std::vector<ZipArchive> archives;
        archives.push_back(ZipArchive::openBytes(bytesOf(bytes)));
        // The stub size is part of the file name, so each stub gets its own file on disk.
        archives.push_back(ZipArchive::openFile(dir.write("stubbed" + std::to_string(stub.size()), bytes)));
        for (const auto& archive : archives) {
            EXPECT_EQ(entryText(archive, "p/A.class"), kBig);
            EXPECT_EQ(entryText(archive, "p/B.class"), "stored bytes");
            EXPECT_EQ(entryText(archive, "p/C.class"), "<absent>");
        }
    }
}

TEST(ZipArchive, ReadsZip64WithAStub)
{
    const test::TempDir dir;
    const std::string zip = sampleZip(dir, 70000);  // more than 65535 entries: ZIP64 records
    // Checked first so the test fails loudly if the writer stops emitting a ZIP64 end record;
    // otherwise the ZIP64 path would go untested.
    ASSERT_NE(zip.find("PK\x06\x06"), std::string::npos);
    const std::string bytes = test::withStub(std::string("JM\x01\x00", 4), zip);
    EXPECT_EQ(zipStartOffset(RandomAccessInput::ofMemory(bytesOf(bytes))), 4u);
    const auto archive = ZipArchive::openFile(dir.write("big.jmod", bytes));
    EXPECT_EQ(entryText(archive, "p/A.class"), kBig);
    // pad/69999 is the last padding entry, stored and empty, so it reads as "" rather than
    // "<absent>".
    EXPECT_EQ(entryText(archive, "pad/69999"), "");
    int names = 0;
    archive.forEachName([&](std::string_view) { ++names; });
    // 2 named entries plus 70000 padding entries; forEachName must visit each one.
    EXPECT_EQ(names, 70002);
}

// The ZIP64 end record is found where its locator says, also when extensible data
// stands between the two.
TEST(ZipArchive, FollowsTheZip64Locator)
{
    const test::TempDir dir;
    const auto file = dir / "extensible.zip";
    test::writeZip(file, {{"p/A.class", kBig, true}}, 70000, 40);
    const std::string bytes = test::readBytes(file);
    // The ZIP64 end record is 56 bytes and is followed here by 40 bytes of extensible data, so its
    // signature lies 96 bytes before the locator's.
    ASSERT_EQ(bytes.rfind("PK\x06\x06"), bytes.rfind("PK\x06\x07") - 56 - 40);
    const auto archive = ZipArchive::openFile(file);
    EXPECT_EQ(entryText(archive, "p/A.class"), kBig);
    EXPECT_EQ(entryText(archive, "pad/69999"), "");
}

TEST(ZipArchive, BrokenArchivesGiveErrors)
{
    const test::TempDir dir;
    const std::string zip = sampleZip(dir);
    // Offsets into the end record as the writer lays it out: the entry count is at +10 (2 bytes),
    // the directory size at +12 and the directory offset at +16 (4 bytes each, little-endian).
    const std::size_t end = zip.rfind("PK\x05\x06");
    // Overwrites in place without changing the length, so every other offset in the archive stays
    // valid.
    const auto patched = [&](std::size_t at, const std::string& bytes) {
        std::string s = zip;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"", "too short"},
        {"not a zip archive at all, just text", "no end of central directory"},
        {zip.substr(0, zip.size() - 1), "no end of central directory"},
        {patched(end + 16, "\xFF\xFF\xFF\x0F"), "central directory lies outside the file"},
        {patched(end + 12, "\xFF\xFF\xFF\x0F"), "central directory lies outside the file"},
        {patched(end + 10, "\xFF\xFF"), "central directory is too small for 65535 entries"},
        {patched(zip.rfind("PK\x01\x02"), "PK\x01\x09"), "central directory is damaged at entry 1"},
        {patched(zip.rfind("PK\x01\x02") + 28, "\xFF\x00"), "central directory is damaged at entry 1"},
    };
    // Each case must make openBytes itself throw a FormatError, before any entry is read, and the
    // message must contain the case's phrase.
    for (const auto& c : cases)
        EXPECT_THAT(test::errorText<FormatError>([&] { ZipArchive::openBytes(bytesOf(c.bytes)); }),
                    testing::HasSubstr(c.problem));
}

// "\0\0\0\x0C" read little-endian is 0x0C000000 = 201326592 bytes, the number the error message
// must quote.
TEST(ZipArchive, ImplausibleEntrySizesAreRefusedBeforeAllocating)
{
    const test::TempDir dir;
    const std::string huge("\0\0\0\x0C", 4);  // 192 MiB
    const struct {
        const char* entry;
        bool compressedSizeToo;
    } cases[] = {
        {"p/A.class", false},  // deflated: more than deflate can give
        {"p/B.class", false},  // stored: sizes differ
        {"p/B.class", true},   // stored: more stored bytes than the archive has
    };
    for (const auto& c : cases) {
        std::string zip = sampleZip(dir);
        // The central directory's sizes of the entry (compressed at 20, uncompressed at 24).
        const std::size_t header = zip.rfind("PK\x01\x02", zip.rfind(c.entry));
        // The uncompressed size is patched alone for the first two cases; for the stored entry
        // that makes the two sizes disagree.
        zip.replace(header + 24, 4, huge);
        if (c.compressedSizeToo)
            zip.replace(header + 20, 4, huge);
        // Opening succeeds, so the refusal has to come from read.
        const auto archive = ZipArchive::openBytes(bytesOf(zip));
        std::vector<std::uint8_t> buffer;
        EXPECT_THAT(test::errorText<FormatError>([&] { archive.read(*archive.find(c.entry), buffer); }),
                    testing::HasSubstr("cannot hold 201326592"))
            << c.entry;
        // The buffer never grew toward the claimed 192 MiB, so the size was rejected before any
        // allocation.
        EXPECT_LT(buffer.capacity(), 1u << 20);
    }
}

TEST(ZipArchive, EntriesThatCannotBeReadGiveErrors)
{
    const test::TempDir dir;
    const std::string zip = sampleZip(dir);
    // rfind finds the last central header, which belongs to B because B was written second; B's
    // local header is the second "PK\x03\x04", found by starting the search past A's header at
    // offset 0.
    const std::size_t centralB = zip.rfind("PK\x01\x02");  // p/B.class, stored
    const std::size_t localB = zip.find("PK\x03\x04", 1);
    const struct {
        std::size_t at;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {centralB + 8, std::string("\x01\x08", 2), "encrypted"},
        {centralB + 10, std::string("\x0C\x00", 2), "unsupported compression method 12"},
        {centralB + 16, "\x01\x02\x03\x04", "CRC error"},
        {localB, "PK\x09\x09", "no local header"},
        {centralB + 42, "\xF0\xFF\x00\x00", "outside the file"},
    };
    for (const auto& c : cases) {
        std::string bytes = zip;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        // Each case reopens the same file name after rewriting it, so no case sees another case's
        // damage.
        const auto archive = ZipArchive::openFile(dir.write("case.zip", bytes));
        std::vector<std::uint8_t> buffer;
        EXPECT_THAT(test::errorText<FormatError>([&] { archive.read(*archive.find("p/B.class"), buffer); }),
                    testing::HasSubstr(c.problem));
        EXPECT_EQ(entryText(archive, "p/A.class"), kBig);  // the other entry reads on
    }
}

TEST(ZipArchive, AnEntryWhoseHeaderChangedAfterOpeningIsAnErrorNotGarbage)
{
    const test::TempDir dir;
    const std::string zip = sampleZip(dir);
    const auto file = dir.write("changing.zip", zip);
    const auto archive = ZipArchive::openFile(file);
    // The headers are read again when an entry is: the file now has other bytes there.
    std::string changed = zip;
    // Only B's central header is changed, and only on disk after opening; A's headers keep their
    // bytes, so A must still read.
    changed.replace(zip.rfind("PK\x01\x02"), 4, "XXXX");
    dir.write("changing.zip", changed);
    std::string text;
    // read re-reads the headers from the file and compares them with what was found at open; a
    // mismatch becomes this error rather than data read from the wrong place.
    EXPECT_THAT(test::errorText<FormatError>([&] { archive.read(*archive.find("p/B.class"), text); }),
                testing::HasSubstr("changed since it was opened"));
    archive.read(*archive.find("p/A.class"), text);  // into a string, as sources are read
    EXPECT_EQ(text, kBig);
}

TEST(ZipArchive, TheLaterOfTwoEntriesOfOneNameIsFound)
{
    const test::TempDir dir;
    // The deflated "first" is written before the stored "second" under the same name.
    test::writeZip(dir / "twice.zip", {{"p/A.class", "first", true}, {"p/A.class", "second", false}});
    const auto archive = ZipArchive::openFile(dir / "twice.zip");
    EXPECT_EQ(entryText(archive, "p/A.class"), "second");
    std::vector<std::string> names;
    archive.forEachName([&](std::string_view name) { names.emplace_back(name); });
    // forEachName still reports both copies, even though find resolves the name to the later one.
    EXPECT_EQ(names, (std::vector<std::string>{"p/A.class", "p/A.class"}));
}

TEST(ZipArchive, CorruptEntryDataIsAnErrorNotGarbage)
{
    const test::TempDir dir;
    std::string zip = sampleZip(dir);
    // Damage the deflated data of p/A.class (it follows its 30-byte local header and name).
    const std::size_t data = zip.find("p/A.class") + 9;
    // Inverts bytes 2 to 11 of the deflate stream; read must throw rather than return damaged
    // text, whether inflate or the CRC check catches it.
    for (std::size_t i = data + 2; i < data + 12; ++i)
        zip[i] = static_cast<char>(~zip[i]);
    const auto archive = ZipArchive::openBytes(bytesOf(zip));
    std::vector<std::uint8_t> buffer;
    EXPECT_THROW(archive.read(*archive.find("p/A.class"), buffer), FormatError);
    // The damage is confined to A's data, so the stored entry must still read.
    EXPECT_EQ(entryText(archive, "p/B.class"), "stored bytes");
}

}  // namespace
}  // namespace qv
