// Names matched against a shell-style pattern, with and without case.

#include <gtest/gtest.h>

#include "base/name_pattern.h"

namespace qv {
namespace {

TEST(NamePattern, Cases)
{
    struct Case {
        std::string pattern;
        bool ignoreCase;
        std::string name;
        bool matches;
    };
    const Case cases[] = {
        {"toList", false, "toList", true},
        {"toList", false, "toListX", false},
        {"toList", false, "tolist", false},
        {"toList", true, "TOLIST", true},
        {"to*List", false, "toUnmodifiableList", true},
        {"to*List", false, "toList", true},
        {"to*List", false, "toListing", false},
        {"*List*", false, "asList", true},
        {"get?", false, "getX", true},
        {"get?", false, "get", false},
        {"get?", false, "getXY", false},
        {"gr??e", false, "grüße", true},  // "?" is one character, however many bytes
        {"GRÜSSE", true, "grüße", true},  // upper-cased as Java does: ß becomes SS
        {"*a*b*c", false, "xaxbxbxc", true},  // a star gives back what it took
        {"*a*b*c", false, "xaxbxbx", false},
        {"", false, "anything", true},
        {"**", false, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamePattern(c.pattern, c.ignoreCase).matches(c.name), c.matches)
            << '"' << c.pattern << "\" " << c.ignoreCase << " \"" << c.name << '"';
}

TEST(NamePattern, TellsWhatItIs)
{
    EXPECT_TRUE(NamePattern("", false).matchesEverything());
    EXPECT_TRUE(NamePattern("***", true).matchesEverything());
    EXPECT_FALSE(NamePattern("*x", false).matchesEverything());
    EXPECT_TRUE(NamePattern("a?", false).hasWildcards());
    EXPECT_FALSE(NamePattern("ab", false).hasWildcards());
}

// A pattern of many stars against a long name ends in time proportional to the product
// of their lengths, not exponential in the stars.
TEST(NamePattern, ManyStarsDoNotBacktrackWithoutEnd)
{
    std::string pattern;
    for (int i = 0; i < 200; ++i)
        pattern += "*a";
    pattern += "b";
    EXPECT_FALSE(NamePattern(pattern, false).matches(std::string(5000, 'a')));
}

}  // namespace
}  // namespace qv
