// Paths as users write them, through the UTF-8 conversions and the list splitting.

#include <gtest/gtest.h>

#include "classlib/path/class_path.h"
#include "platform/process_environment.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

struct PathCase {
    const char* label;
    const char* text;
    const char* rootName;  // on Windows; a UNC name's is not checked (GCC 12's library has none)
    const char* fileName;  // on Windows, and natively where '/' separates the parts
    bool slashesOnly;      // only '/' between the parts: the same on POSIX
};

const PathCase kPathCases[] = {
    {"drive letter", "C:\\Program Files\\Java\\jdk-17", "C:", "jdk-17", false},
    {"drive letter, forward slashes", "C:/Program Files/Java/jdk-17/lib/modules", "C:", "modules", true},
    {"UNC", "\\\\server\\share\\jdk\\lib", nullptr, "lib", false},
    {"UNC, forward slashes", "//server/share/docs/api", nullptr, "api", true},
    {"mixed slashes", "C:\\Users\\docs/api\\java/lang/String.html", "C:", "String.html", false},
    {"space and non-ASCII", "/home/J\xC3\xB6rg/Java \xE2\x98\x95/jdk", "", "jdk", true},
};

TEST(PathCases, Utf8RoundTripAndParts)
{
    for (const PathCase& c : kPathCases) {
        const auto path = pathFromUtf8(c.text);
        EXPECT_EQ(utf8Of(path), c.text) << c.label;
        if (kWindows && c.rootName) {
            EXPECT_EQ(utf8Of(path.root_name()), c.rootName) << c.label;
        }
        if (kWindows || c.slashesOnly) {
            EXPECT_EQ(utf8Of(path.filename()), c.fileName) << c.label;
        }
    }
}

TEST(PathCases, ListsSplitAtThePlatformsSeparator)
{
    const std::vector<std::string> items =
        kWindows ? std::vector<std::string>{"C:\\jdk\\lib\\modules", "D:/my libs/a.jar", "\\\\server\\share\\b.jar",
                                            "J\xC3\xA5va\\c.jar"}
                 : std::vector<std::string>{"/usr/lib/jvm/jdk/lib/modules", "/home/me/my libs/a.jar",
                                            "//server/share/b.jar", "J\xC3\xA5va/c.jar"};
    const std::string sep(1, kPathListSeparator);
    const std::string list = sep + items[0] + sep + items[1] + sep + sep + items[2] + sep + items[3] + sep;
    EXPECT_EQ(splitPathList(list), items);  // empty items left out
    EXPECT_TRUE(splitPathList("").empty());
    // The other platform's separator is part of a name: a drive letter's colon on Windows.
    const std::string other = kWindows ? "C:\\a.jar:x" : "/a.jar;x";
    EXPECT_EQ(splitPathList(other), std::vector<std::string>{other});
}

}  // namespace
}  // namespace qv
