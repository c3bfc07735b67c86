#include "base/text_rules.h"
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(TextRules, TrimRemovesControlCharactersAndBlanksOnly)
{
    EXPECT_EQ(trim(" \t\r\n\x01 java.lang.String \x1f"), "java.lang.String");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // U+00A0 is above U+0020: kept
}

TEST(TextRules, CommaCountStopsAtSix)
{
    const std::pair<const char*, int> cases[] = {
        {"int length()", 0},
        {"int indexOf(String,int)", 1},
        {"no parenthesis, but, commas", 0},
        {"a,b(c)", 0},
        {"f(a,b,c)", 2},
        {"f(a,b,c,d,e,f,g,h)", 6},
        {"f(a,b,c,d,e,f,g)", 6},
        {"f(a) throws X,Y", 1},
        {"f(a,b) g(c,d)", 2},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(commaCount(text), count) << text;
}

// A text cut at a byte count loses the piece of a character left at its end, and only that.
TEST(TextRules, LengthWithoutCutCharacter)
{
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\u00e9", 3},             // é whole
        {"a\xC3", 1},               // é cut after its lead byte
        {"a\u20ac", 4},             // € whole
        {"a\xE2\x82", 1},           // € cut after two of its three bytes
        {"a\U0001F600", 5},         // an emoji whole
        {"a\xF0\x9F\x98", 1},       // an emoji cut after three of its four bytes
        {"\x80\x80\x80\x80\x80", 5},  // continuation bytes alone: nothing to cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(lengthWithoutCutCharacter(c.text), c.length) << c.text;
}

}  // namespace
}  // namespace qv
