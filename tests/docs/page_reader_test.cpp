/*
 * Checks PageReader, which opens a page file and hands out one line per call to next, returning
 * Status::Line for each line and Status::End after the last. readLines drives a reader to the end
 * and collects the lines. The parameterised cases fix how LF, CR and CRLF split text. The boundary
 * tests set lines and endings across offsets near 64 KiB. The open tests require a regular file,
 * reached directly or through a symbolic link.
 */
#include "docs/page_reader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_dir.h"

namespace qv {
namespace {

using test::TempDir;

// Fails the test if the page does not open, and then returns no lines. The reader must stop with
// End, not with any other status.
std::vector<std::string> readLines(const std::string& path)
{
    auto reader = PageReader::open(path);
    EXPECT_TRUE(reader.has_value());
    std::vector<std::string> lines;
    std::string line;
    PageReader::Status status;
    while (reader && (status = reader->next(line)) == PageReader::Status::Line)
        lines.push_back(line);
    EXPECT_TRUE(!reader || status == PageReader::Status::End);
    return lines;
}

// label names the instance in test names, and PrintTo prints only the label, so failures stay
// readable for cases with NUL or control bytes.
struct LinesCase {
    std::string label;
    std::string bytes;
    std::vector<std::string> lines;

    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.label; }
};

class LinesCases : public testing::TestWithParam<LinesCase> {};

TEST_P(LinesCases, Split)
{
    TempDir dir;
    EXPECT_EQ(readLines(dir.write("page.html", GetParam().bytes).string()), GetParam().lines);
}

// CR, LF and CRLF each end one line. LF followed by CR is two endings, so "a\n\rb" gives "a", ""
// and "b". Trailing text without an ending is still a line, an empty file gives no lines, and NUL
// bytes stay inside the line.
INSTANTIATE_TEST_SUITE_P(
    Endings, LinesCases,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"OneUnterminated", "abc", {"abc"}},
                    LinesCase{"Lf", "a\nb\n", {"a", "b"}}, LinesCase{"Cr", "a\rb\r", {"a", "b"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LinesCase{"LfCrIsTwoEndings", "a\n\rb", {"a", "", "b"}},
                    LinesCase{"EmptyLines", "\n\r\n\r", {"", "", ""}}, LinesCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    LinesCase{"NulBytesAreText", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    [](const auto& info) { return info.param.label; });

// Lines and terminators that straddle the reader's buffer are read whole.
TEST(PageReader, LinesAcrossBufferBoundaries)
{
    // The first line has at - 1 bytes, so its ending starts at offset at - 1. At 65536, for
    // example, the CR of a CRLF sits at 65535 and its LF at 65536, one on each side of a 64 KiB
    // buffer.
    for (const std::size_t at : {65535u, 65536u, 65537u}) {
        for (const std::string_view ending : {"\n", "\r", "\r\n"}) {
            std::string first(at - 1, 'x');
            // The second line of 200000 bytes spans several buffers; the final "z" has no ending.
            const std::string second(200000, 'y');
            TempDir dir;
            const auto page = dir.write("page.html", first + std::string(ending) + second + std::string(ending) + "z");
            EXPECT_EQ(readLines(page.string()), (std::vector<std::string>{first, second, "z"}))
                << "at " << at << " ending of size " << ending.size();
        }
    }
}

TEST(PageReader, ManyCrOnlyLinesAreReadInTime)
{
    std::string page;
    // Every line ends in a lone CR. The count must come out at exactly 200000: no two CRs are
    // merged, and the final CR adds no empty line.
    for (int i = 0; i < 200000; ++i)
        page += "line\r";
    TempDir dir;
    EXPECT_EQ(readLines(dir.write("page.html", page).string()).size(), 200000u);
}

TEST(PageReader, OnlyRegularFilesOpen)
{
    TempDir dir;
    const auto page = dir.write("page.html", "text\n");
    std::filesystem::create_directory(dir / "directory.html");
    EXPECT_TRUE(PageReader::open(page.string()).has_value());
    for (const char* name : {"directory.html", "missing.html"})
        EXPECT_FALSE(PageReader::open((dir / name).string()).has_value()) << name;
    EXPECT_FALSE(PageReader::open("").has_value());
#ifdef _WIN32
    EXPECT_FALSE(PageReader::open("NUL").has_value());  // a device
#endif
}

#ifndef _WIN32  // links, named pipes and devices as POSIX has them
TEST(PageReader, OnlyRegularFilesOpenThroughLinks)
{
    TempDir dir;
    const auto page = dir.write("page.html", "text\n");
    std::filesystem::create_directory(dir / "directory.html");
    // The test stops here if the named pipe cannot be made, since the loop below relies on it.
    ASSERT_EQ(::mkfifo((dir / "fifo.html").c_str(), 0644), 0);
    std::filesystem::create_symlink(page, dir / "link.html");
    std::filesystem::create_symlink(dir / "missing.html", dir / "dangling.html");
    // A link that points at itself cannot be resolved, and must fail like the dangling link.
    std::filesystem::create_symlink(dir / "loop.html", dir / "loop.html");
    std::filesystem::create_symlink("/dev/zero", dir / "device.html");

    EXPECT_TRUE(PageReader::open(page.string()).has_value());
    EXPECT_TRUE(PageReader::open((dir / "link.html").string()).has_value());
    // A named pipe, a device reached through a link, a dangling link, a link loop, a directory and
    // a missing file all give no reader. Only the plain file and a link to it open.
    for (const char* name : {"directory.html", "fifo.html", "dangling.html", "loop.html", "device.html", "missing.html"})
        EXPECT_FALSE(PageReader::open((dir / name).string()).has_value()) << name;
}
#endif

}  // namespace
}  // namespace qv
