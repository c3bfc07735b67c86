#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "error_text.h"
#include "classlib/formats/random_access_input.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

std::string textOf(Bytes b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// Three pages and a bit, with NUL-terminated strings, one across the first page's end.
std::string pagedText()
{
    std::string text(4090, 'a');
    text += '\0';
    text += "across-the-page-end";
    text += '\0';
    text += std::string(9000, 'b');
    text += '\0';
    text += "unterminated";
    return text;
}

TEST(PagedRegion, ReadsWhatIsAskedForFromAFileOrMemory)
{
    test::TempDir dir;
    const std::string text = pagedText();
    const auto file = dir.write("input", text);
    const Bytes memory(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    for (const auto& input : {RandomAccessInput::openFile(file), RandomAccessInput::ofMemory(memory)}) {
        // The region starts 100 bytes in, so its pages are not the file's.
        const PagedRegion region(input, 100, text.size() - 100);
        EXPECT_EQ(textOf(*region.until(4091 - 100, 0)), "across-the-page-end");
        EXPECT_EQ(textOf(region.at(4091 - 100 + 7, 8)), "the-page");
        EXPECT_EQ(region.until(4111 - 100, 0)->size(), 9000u);
        EXPECT_FALSE(region.until(region.size() - 5, 0));  // runs to the end
        EXPECT_THAT(test::errorText<FormatError>([&] { region.at(region.size() - 2, 3); }),
                    testing::HasSubstr("truncated"));
        EXPECT_EQ(input.from(4091).size(), text.size() - 4091);
    }
}

// A file cut short after it was opened gives an error at the next read of what is gone;
// what was read before stays readable.
TEST(PagedRegion, AFileCutShortUnderneathGivesAnError)
{
    test::TempDir dir;
    const std::string text = pagedText();
    const auto file = dir.write("input", text);
    const RandomAccessInput input = RandomAccessInput::openFile(file);
    const PagedRegion region(input, 0, text.size());
    const Bytes first = region.at(0, 10);
    const Bytes across = *region.until(4091, 0);
    std::filesystem::resize_file(file, 5000);
    EXPECT_EQ(textOf(first), std::string(10, 'a'));
    EXPECT_EQ(textOf(across), "across-the-page-end");
    EXPECT_THAT(test::errorText<FormatError>([&] { region.at(9000, 4); }),
                testing::HasSubstr("shorter than when it was opened"));
    EXPECT_THAT(test::errorText<FormatError>([&] { RandomAccessInput::openFile(dir.path()); }),
                testing::HasSubstr("not a regular file"));
}

}  // namespace
}  // namespace qv
