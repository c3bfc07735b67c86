// The bounds of what the documentation text area is given.

#include "docs/shown_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ShownText, TextWithinTheBoundsIsUnchanged)
{
    const std::string longestLine(kMaxShownLineBytes, 'x');
    for (const std::string& text : {std::string(), std::string("   public void f()\n\n   text\n"), std::string("no end"),
                                   longestLine + "\n" + longestLine})
        EXPECT_EQ(boundedForTextArea(text), text);
    std::string largest;
    while (largest.size() + 1000 < kMaxShownTextBytes)
        largest += std::string(999, 'y') + "\n";
    EXPECT_EQ(boundedForTextArea(largest), largest);
}

TEST(ShownText, ALongLineIsCutBetweenCharactersWithAMark)
{
    // "é" is two bytes: the bound falls inside one, which goes whole to the rest.
    std::string line = "a";
    for (int i = 0; i < 10000; ++i)
        line += "\u00e9";
    const std::string kept = line.substr(0, kMaxShownLineBytes - 1);
    const std::size_t restCharacters = 10001 - (1 + (kMaxShownLineBytes - 2) / 2);
    EXPECT_EQ(boundedForTextArea("   head\n" + line + "\nafter\n"),
              "   head\n" + kept + " … [" + std::to_string(restCharacters) + " more characters not shown]\nafter\n");
}

TEST(ShownText, TheWholeIsCutAfterTheLineThatReachesTheBound)
{
    std::string text;
    const std::string line(1023, 'z');
    for (int i = 0; i < 1000; ++i)
        text += line + "\n";
    const std::string shown = boundedForTextArea(text);
    const std::size_t keptLines = kMaxShownTextBytes / 1024;
    EXPECT_EQ(shown, text.substr(0, keptLines * 1024) + "… [" + std::to_string(1000 - keptLines) + " more lines not shown]\n");
    // A text of one line of ten megabytes gives one line of the line bound.
    const std::string huge(10 << 20, 'h');
    EXPECT_EQ(boundedForTextArea(huge), std::string(kMaxShownLineBytes, 'h') + " … [" +
                                            std::to_string(huge.size() - kMaxShownLineBytes) + " more characters not shown]");
}

}  // namespace
}  // namespace qv
