/*
 * Checks how lines of javadoc HTML become indented plain text. convertDocLine converts one line
 * alone. DocLineConverter does the same while keeping a tag left open at a line's end until a
 * later line closes it. visibleText drops tags and decodes references without any breaks or
 * indent. The cases fix which tags are dropped or become breaks, which references are decoded and
 * only once, and which heading lines are set apart and upper-cased.
 */
#include "docs/doc_line_conversion.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One input line and its expected conversion.
struct ConversionCase {
    std::string label;
    std::string line;
    std::string converted;

    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.label; }
};

class ConversionCases : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionCases, Convert)
{
    EXPECT_EQ(convertDocLine(GetParam().line), GetParam().converted);
}

// A break tag at the start of the output gives a line holding only a full stop, and in the middle
// an empty line, while block tags only keep words apart. A heading such as Parameters: counts only
// at the very start and case-sensitively, and it upper-cases the whole line, turning ß into SS.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConversionCases,
    testing::Values(
        ConversionCase{"GreaterThanAloneIsText", "a > b <i>c</i>", "   a > b c"},
        ConversionCase{"LessThanWithoutGreaterThanStays", "x < y", "   x < y"},
        ConversionCase{"TagOpenAtTheLineEndIsDropped", "<b>x</b> y <i z", "   x y"},
        ConversionCase{"LessThanBeforeATagIsText", "<b>x</b> < y <i>z</i> (1L << 53);</pre>", "   x < y z (1L << 53);"},
        ConversionCase{"DtAtTheStart", "<DT>term", "   .\n   term"},
        ConversionCase{"DtInTheMiddle", "text<DT>term", "   text\n\nterm"},
        ConversionCase{"BrAtTheStartAndInTheMiddle", "<BR>one<BR>two", "   .\n   one\n\ntwo"},
        ConversionCase{"DtAfterADroppedTagCountsAsAtTheStart", "<B></B><DT>x", "   .\n   x"},
        ConversionCase{"DdBecomesABlank", "a<DD>b", "   a b"},
        ConversionCase{"LowerCaseTagsAreDropped", "<dt>a<dd>b<br>c<i>d</i>", "   a b cd"},
        ConversionCase{"BlockTagsKeepWordsApart", "source of characters</dd><dd><code>offset</code> x<p>y</td><td>z",
                       "   source of characters offset x y z"},
        ConversionCase{"BlockTagBesideABlankAddsNoBlank", "a <p>b</p> c<br>", "   a b c"},
        ConversionCase{"TagWithAttributesStartingLikeBrIsDroppedAndSeparates", "a<BR clear=all>b", "   a b"},
        ConversionCase{"CommentsAndAnchorsAreDropped", "<!-- note --><A NAME=\"x\">text</A>", "   text"},
        ConversionCase{"NbspBecomesABlank", "int&nbsp;depth&nbsp;&nbsp;x", "   int depth  x"},
        ConversionCase{"ReferencesDecodedAfterTheTags", "a &lt; b &amp;&amp; c &gt; d &lt;i&gt;e&lt;/i&gt; &quot;q&quot;",
                       "   a < b && c > d <i>e</i> \"q\""},
        ConversionCase{"NumericAndNamedReferences", "&#92;u0130 &#x41;&#66; &eacute;&copy; &#160;x", "   \\u0130 AB \u00e9\u00a9  x"},
        ConversionCase{"ZeroWidthSpaceOfSignaturesDropped", "charAt&#8203;(int&nbsp;index)", "   charAt(int index)"},
        ConversionCase{"DecodedOnceOnly", "&amp;lt; &amp;nbsp;", "   &lt; &nbsp;"},
        ConversionCase{"UnknownOrBrokenReferencesStay", "&bogus; &#xD800; &#; & x &#65", "   &bogus; &#xD800; &#; & x &#65"},
        ConversionCase{"CommonReferencesWithoutTheirSemicolon", "1&nbsp2 &lt&ltx", "   1 2 <<x"},
        ConversionCase{"TrimmedAndIndented", " \t text \t ", "   text"},
        ConversionCase{"EmptyBecomesTheIndent", "<P>", "   "},
        ConversionCase{"ParametersHeadingWholeLineUpperCased", "<dt><b>Parameters:</b> depth", "\n   PARAMETERS: DEPTH"},
        ConversionCase{"ReturnsHeading", "Returns: the size", "\n   RETURNS: THE SIZE"},
        ConversionCase{"ThrowsHeading", "<dt><b>Throws:</b>", "\n   THROWS:"},
        ConversionCase{"BreakBeforeAHeadingKeepsItAsItIs", "<DT><B>Throws:</B>", "   .\n   Throws:"},
        ConversionCase{"HeadingOnlyAtTheStart", "see Returns: x", "   see Returns: x"},
        ConversionCase{"HeadingIsCaseSensitive", "returns: x", "   returns: x"},
        ConversionCase{"HeadingUpperCasesBeyondAscii", "Throws: straße ÿ é", "\n   THROWS: STRASSE Ÿ É"},
        ConversionCase{"MethodDetailSetApart", "<H2>Method Detail</H2>", "\n\n   Method Detail"}),
    [](const auto& info) { return info.param.label; });

TEST(DocLineConverter, TagSpreadOverLinesIsDroppedWhole)
{
    // One converter keeps the <a left open by the first line, so the second line's attributes up
    // to > are dropped.
    DocLineConverter converter;
    EXPECT_EQ(converter.convert("Returns the element, as <a"), "   Returns the element, as");
    EXPECT_EQ(converter.convert("href=\"#list\">the list</a> keeps it."), "   the list keeps it.");
}

TEST(DocLineConverter, TagWithoutItsEndSwallowsTheLinesUpToIt)
{
    DocLineConverter converter;
    // The lines inside the tag give only the indent, and once > closes it a later lone < is plain
    // text again.
    EXPECT_EQ(converter.convert("a <a"), "   a");
    EXPECT_EQ(converter.convert("href=\"#x\""), "   ");
    EXPECT_EQ(converter.convert("name=\"y\">text"), "   text");
    EXPECT_EQ(converter.convert("x < y"), "   x < y");
}

TEST(VisibleText, TagsDroppedWithoutBreaksAndReferencesDecoded)
{
    // Unlike the converter, this gives no indent, no line breaks and no upper-cased heading, and
    // <wbr> leaves nothing between f and its parenthesis.
    EXPECT_EQ(visibleText("<DT><B>Returns:</B><DD>the&nbsp;size &lt;K&gt;"), "Returns: the size <K>");
    EXPECT_EQ(visibleText("<span class=\"x\">f</span><wbr>(int&nbsp;a)"), "f(int a)");
}

}  // namespace
}  // namespace qv
