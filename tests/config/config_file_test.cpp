/*
 * Tests the file that stores the documentation root. loadConfig reads its first line into docpath,
 * echoes it to stdout as "Doc Path :  " plus the root, and reports an unreadable file to stderr.
 * writeConfigFile and saveConfig write the root without a line end, going through a temporary name
 * with ".tmp" appended. Whether docpath changes depends on opening: a missing or unopenable file
 * leaves it alone, while an opened file empties it before reading. On POSIX the cases also cover
 * symlinks at both names and a named pipe.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <iostream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_dir.h"

namespace qv {
namespace {

using test::readBytes;
using test::TempDir;

// docpath as loadConfig left it, plus everything written to stdout and stderr during the call.
struct LoadOutcome {
    std::string docpath;
    std::string out;
    std::string err;
};

// Runs the start-up read against the real standard streams and captures them.
LoadOutcome load(const std::filesystem::path& file, std::string docpath = "")
{
    // Both streams are captured just before the call and collected right after, so only
    // loadConfig's output is compared.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    loadConfig(docpath, std::cout, std::cerr, file);
    LoadOutcome outcome{docpath, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return outcome;
}

// Exact stderr text expected whenever the file exists but yields no root.
constexpr std::string_view kUnreadable = "Unable to read config file\n\n\n";

struct ReadCase {
    std::string label;
    std::string bytes;
    std::string root;  // expected docpath
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConfigReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ConfigReadCases, FirstLineBecomesTheRootAndIsEchoed)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    // Traces: "C:\\docs\\api\r\nsecond line" gives C:\docs\api, a lone \r also ends the line, and
    // leading or trailing blanks and tabs stay in the root.
    const auto file = dir.write("Quorvane.cfg", c.bytes);
    const LoadOutcome got = load(file);
    EXPECT_EQ(got.docpath, c.root);
    // The two spaces after the colon are part of the expected echo.
    EXPECT_EQ(got.out, "Doc Path :  " + c.root + "\n");
    EXPECT_EQ(got.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigReadCases,
    testing::Values(ReadCase{"Unterminated", "/usr/share/doc/api", "/usr/share/doc/api"},
                    ReadCase{"CrlfThenSecondLine", "C:\\docs\\api\r\nsecond line\r\n", "C:\\docs\\api"},
                    ReadCase{"LoneCr", "/docs\rmore", "/docs"},
                    ReadCase{"Lf", "/docs\nmore", "/docs"},
                    ReadCase{"BlanksKept", "  /my docs/api \t \n", "  /my docs/api \t "},
                    ReadCase{"FirstLineEmpty", "\nsecond", ""},
                    ReadCase{"FirstLineEmptyCrlf", "\r\n/docs", ""},
                    ReadCase{"Utf8", "/home/j\xc3\xbcrgen/api", "/home/j\xc3\xbcrgen/api"}),
    [](const auto& info) { return info.param.label; });

TEST(ConfigFile, NoFileIsSilentAndKeepsTheRoot)
{
    TempDir dir;
    // No file at all prints nothing on either stream.
    const LoadOutcome got = load(dir / "Quorvane.cfg");
    EXPECT_EQ(got.docpath, "");
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "");
}

TEST(ConfigFile, ZeroByteFileIsUnreadable)
{
    TempDir dir;
    const LoadOutcome got = load(dir.write("Quorvane.cfg", ""), "earlier");
    EXPECT_EQ(got.docpath, "");  // the file was opened, so the root was already emptied
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, kUnreadable);
}

TEST(ConfigFile, DirectoryIsUnreadableAndUnwritable)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "Quorvane.cfg");
    const LoadOutcome got = load(dir / "Quorvane.cfg", "earlier");
    EXPECT_EQ(got.docpath, "earlier");  // opening failed before the root was touched
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, kUnreadable);

    // Writing where a directory stands fails, keeps the directory and leaves no temporary file
    // behind.
    EXPECT_FALSE(writeConfigFile(dir / "Quorvane.cfg", "/docs"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Quorvane.cfg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorvane.cfg.tmp"));
}

TEST(ConfigFile, HugeFirstLineIsUnreadableNotSwallowed)
{
    TempDir dir;
    // 3 << 20 bytes of one unbroken line; the read is refused rather than taken as the root.
    const LoadOutcome got = load(dir.write("Quorvane.cfg", std::string(3 << 20, 'x')));
    EXPECT_EQ(got.docpath, "");
    EXPECT_EQ(got.err, kUnreadable);
}

TEST(ConfigFile, WriteIsUnterminatedAndRoundTripsBlanks)
{
    TempDir dir;
    const auto file = dir / "Quorvane.cfg";
    ASSERT_TRUE(writeConfigFile(file, " /a b/api "));
    EXPECT_EQ(readBytes(file), " /a b/api ");
    EXPECT_EQ(load(file).docpath, " /a b/api ");

    // Saving an empty root writes a zero-byte file, which the next load treats as unreadable.
    saveConfig("", file);
    EXPECT_EQ(readBytes(file), "");
    EXPECT_EQ(load(file).err, kUnreadable);  // an empty root does not survive a restart
}

TEST(ConfigFile, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const auto file = dir.write("Quorvane.cfg", "/old/root\nsecond line");
    // A directory at the temporary name makes the write fail before the real file is touched.
    std::filesystem::create_directory(dir / "Quorvane.cfg.tmp");  // the new content cannot go there

    EXPECT_FALSE(writeConfigFile(file, "/new/root"));
    EXPECT_EQ(readBytes(file), "/old/root\nsecond line");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Quorvane.cfg.tmp"));  // not ours to remove
}

TEST(ConfigFile, WriteReplacesAStaleTemporaryFile)
{
    TempDir dir;
    dir.write("Quorvane.cfg", "/old");
    dir.write("Quorvane.cfg.tmp", "stale from an earlier run");
    // A leftover regular file at the temporary name is overwritten and then gone after the
    // replace.
    ASSERT_TRUE(writeConfigFile(dir / "Quorvane.cfg", "/after/stale"));
    EXPECT_EQ(readBytes(dir / "Quorvane.cfg"), "/after/stale");
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorvane.cfg.tmp"));
}

#ifndef _WIN32  // links and named pipes as POSIX has them
TEST(ConfigFile, WriteThroughSymlinkReplacesTheTarget)
{
    TempDir dir;
    const auto real = dir.write("real.cfg", "/old");
    std::filesystem::create_symlink(real, dir / "Quorvane.cfg");
    // The link itself survives and its target receives the new content.
    ASSERT_TRUE(writeConfigFile(dir / "Quorvane.cfg", "/new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Quorvane.cfg"));
    EXPECT_EQ(readBytes(real), "/new");
}

TEST(ConfigFile, NamedPipeIsUnreadableWithoutWaiting)
{
    TempDir dir;
    // Mode 0600 FIFO; opening one for reading normally blocks until a writer appears, so this test
    // finishing shows load does not wait on it.
    ASSERT_EQ(::mkfifo((dir / "Quorvane.cfg").c_str(), 0600), 0);
    const LoadOutcome got = load(dir / "Quorvane.cfg", "earlier");
    EXPECT_EQ(got.docpath, "earlier");
    EXPECT_EQ(got.err, kUnreadable);
}

TEST(ConfigFile, WriteGoesAroundALinkAtTheTemporaryName)
{
    TempDir dir;
    const auto other = dir.write("other.txt", "not ours");
    std::filesystem::create_symlink(other, dir / "Quorvane.cfg.tmp");
    // A symlink at the temporary name is not followed: its target keeps its text and the link is
    // gone after the write.
    ASSERT_TRUE(writeConfigFile(dir / "Quorvane.cfg", "/through/link"));
    EXPECT_EQ(readBytes(other), "not ours");  // nothing is written through the link
    EXPECT_EQ(readBytes(dir / "Quorvane.cfg"), "/through/link");
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorvane.cfg.tmp"));
}
#endif

}  // namespace
}  // namespace qv
