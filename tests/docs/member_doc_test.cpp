/*
 * Checks extractMemberDoc end to end: given a root, a class name, a member name and a parameter
 * count, it finds the class's page under the root and returns the member's entry as text, or an
 * empty string. The text is a signature line, an empty line and the entry's lines, most of them
 * indented by three spaces. Fixture pages from QV_DOC_PAGES_DIR pin the two page forms exactly. A
 * table of small pages, each written to p/Sample.html in a fresh temporary directory, covers where
 * an entry opens, which signature matches and where the entry ends. Further tests cover bad
 * inputs, the path choice of choosePagePath, pageClassName's choice of page, and that nothing is
 * kept between calls.
 */
#include "docs/member_doc.h"

#include <gtest/gtest.h>

#include "docs/page_choice.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using test::TempDir;

// Holds LowerCaseTags.html and UpperCaseTags.html directly under the root, so class names without
// a package reach them.
const std::string kPages = QV_DOC_PAGES_DIR;

// The two forms of page: lower-case tags with a "constructors" anchor, and upper-case
// tags with a "Constructor Detail" heading.
TEST(MemberDoc, LowerCaseTagPageGivesTheEntryExactly)
{
    // Pinned byte for byte: the lower-case form puts each tag heading, such as "PARAMETERS:", on
    // its own line, with its text on the next line.
    EXPECT_EQ(extractMemberDoc(kPages, "LowerCaseTags", "size", 0),
              "   public int size(int depth)\n\n   \n   Returns the size at the given depth.\n   \n\n"
              "   PARAMETERS:\n   depth - how deep\n\n   RETURNS:\n   the size\n");
}

TEST(MemberDoc, UpperCaseTagPageGivesTheEntryExactly)
{
    // In the upper-case form a tag heading and its text share one line, and the "Returns:" line
    // comes out without the three-space indent, so any change in spacing shows here.
    EXPECT_EQ(extractMemberDoc(kPages, "UpperCaseTags", "size", 0),
              "   public int size(int depth)\n\n   \n   Returns the size.\n   .\n"
              "   Parameters: depth - how deep\n\nReturns: the size\n   \n");
}

TEST(MemberDoc, LineEndingsDoNotChangeTheResult)
{
    // The baseline comes from the page with "\n" endings. Each loop pass rewrites every "\n" as
    // "\r\n" or as a lone "\r" and expects the same text.
    const std::string expected = extractMemberDoc(kPages, "UpperCaseTags", "size", 0);
    const std::string page = test::readBytes(kPages + "/UpperCaseTags.html");
    for (const std::string_view ending : {"\r\n", "\r"}) {
        std::string converted;
        for (const char c : page)
            if (c == '\n')
                converted.append(ending);
            else
                converted.push_back(c);
        TempDir dir;
        // Written at the root as p.html, so the class name "p" has no package part.
        dir.write("p.html", converted);
        EXPECT_EQ(extractMemberDoc(dir.path().string(), "p", "size", 0), expected) << "ending of size " << ending.size();
    }
}

// One row of the table: its page is written as p/Sample.html and searched for member with count.
struct PageCase {
    std::string label;
    std::string page;
    std::string member;
    int count;
    std::string expected;

    // Lets gtest print a failing row by its label instead of the whole page.
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.label; }
};

class PageCases : public testing::TestWithParam<PageCase> {};

TEST_P(PageCases, Extract)
{
    const PageCase& c = GetParam();
    TempDir dir;
    dir.write("p/Sample.html", c.page);
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Sample", c.member, c.count), c.expected);
}

// This heading opens the detail section. A signature before it is not searched, as the
// SignatureBeforeTheDetailsIsNotFound row shows.
const std::string kOpen = "<H2>Constructor Detail</H2>\n";

// Count is the parameter count less one, from 0 to 6: f() and f(int a) both count 0 and the first
// in page order wins, a wrapped f(int a, int b, int c) counts 2 once it is read to its ")", and
// eight parameters count 6. Rows end entries at "<HR>", "</dl>", "See Also:", the next anchor or
// the bottom navbar comment, while "</DL>" alone ends nothing. The last argument names each test
// by its label, so labels must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PageCases,
    testing::Values(
        PageCase{"EqualCountsTakeTheFirstInPageOrder",
                 kOpen + "public void f(int a)\nfirst one\n<HR>\npublic void f(String s)\nsecond one\n<HR>\n", "f", 0,
                 "   public void f(int a)\n\n   first one\n"},
        PageCase{"NoParameterAndOneParameterBothCountZero",
                 kOpen + "public void f()\nnone\n<HR>\npublic void f(int a)\none\n<HR>\n", "f", 0,
                 "   public void f()\n\n   none\n"},
        PageCase{"SevenOrMoreParametersCountSix",
                 kOpen + "public void f(int a, int b)\ntwo\n<HR>\n"
                         "public void f(int a, int b, int c, int d, int e, int f, int g, int h)\neight\n<HR>\n",
                 "f", 6, "   public void f(int a, int b, int c, int d, int e, int f, int g, int h)\n\n   eight\n"},
        PageCase{"WrappedSignatureIsReadToItsClosingParenthesis",
                 kOpen + "public void f(int a,\n    int b,\n    int c)\ntext\n<HR>\n", "f", 2,
                 "   public void f(int a, int b, int c)\n\n   text\n"},
        PageCase{"WrappedSignatureCountsAllItsParameters",
                 kOpen + "public void f(int a,\n    int b)\ntwo\n<HR>\npublic void f(int a,\n    int b,\n    int c, int d)\n"
                         "four\n<HR>\n",
                 "f", 3, "   public void f(int a, int b, int c, int d)\n\n   four\n"},
        PageCase{"ContinuationAtTheEndOfThePageEndsTheReading", kOpen + "public void f(int a,", "f", 1, ""},
        PageCase{"NameMustBeWhole",
                 kOpen + "public boolean addAll(Collection c)\nall\n<HR>\npublic boolean add(Object o)\none\n<HR>\n",
                 "add", 0, "   public boolean add(Object o)\n\n   one\n"},
        PageCase{"ParameterNamedLikeTheMemberIsNoName",
                 kOpen + "public Sample(int capacity)\nmakes\n<HR>\npublic int capacity()\nsize\n<HR>\n", "capacity", 0,
                 "   public int capacity()\n\n   size\n"},
        PageCase{"CodeExampleIsNoSignature",
                 kOpen + "public Sample(long seed)\n<pre>\n public Sample(long seed) { setSeed(seed); }\n</pre>\n<HR>\n"
                         "public void setSeed(long seed)\nsets\n<HR>\n",
                 "setSeed", 0, "   public void setSeed(long seed)\n\n   sets\n"},
        PageCase{"NameMustComeAfterPublic", kOpen + "f is public(int a)\n<HR>\npublic void f(int a)\nyes\n<HR>\n",
                 "f", 0, "   public void f(int a)\n\n   yes\n"},
        PageCase{"EndMarkerOnTheSignatureLineKeepsTheSignature", kOpen + "public void f()<HR>\ntext\n<HR>\n", "f", 0,
                 "   public void f()\n\n"},
        PageCase{"TextBeforeTheEndMarkerIsKept", kOpen + "public void f()\n<dd>the last words</dd></dl>\nmore\n", "f", 0,
                 "   public void f()\n\n   the last words\n"},
        PageCase{"TagsBeforeTheEndMarkerAloneAddNothing",
                 kOpen + "public void f()\ntext\n<DT><B>See Also:</B> g\nmore\n<HR>\n", "f", 0, "   public void f()\n\n   text\n"},
        PageCase{"SeeAlsoEnds", kOpen + "public void f()\ntext\nSee Also: g\nmore\n<HR>\n", "f", 0,
                 "   public void f()\n\n   text\n"},
        PageCase{"LowerCaseEndMarkerEnds", kOpen + "public void f()\ntext\n</dl>\nmore\n", "f", 0,
                 "   public void f()\n\n   text\n"},
        PageCase{"UpperCaseDefinitionListEndIsNoEndMarker", kOpen + "public void f()\ntext\n</DL>\nmore\n</TR>\n",
                 "f", 0, "   public void f()\n\n   text\n   \n   more\n"},
        PageCase{"OverviewAndAllPackagesInTheTextAreText",
                 kOpen + "public void f()\nbefore\nOverview\nAll Packages\nafter\n<HR>\n", "f", 0,
                 "   public void f()\n\n   before\n   Overview\n   All Packages\n   after\n"},
        PageCase{"NextEntryEndsAnEntryWithoutItsOwnEnd",
                 kOpen + "public void f()\n</pre>\n<a name=\"g()\"><!-- --></a>\n<pre>\npublic void g()\n</pre>\n", "f", 0,
                 "   public void f()\n\n   \n"},
        PageCase{"PageFootEndsTheLastEntry",
                 kOpen + "public void f()\n</section>\n<!-- ======= START OF BOTTOM NAVBAR ====== -->\nOverview\n", "f", 0,
                 "   public void f()\n\n"},
        PageCase{"SignatureBeforeTheDetailsIsNotFound",
                 "public void f()\nsummary\n<HR>\n" + kOpen + "public void f()\ndetail\n<HR>\n", "f", 0,
                 "   public void f()\n\n   detail\n"},
        PageCase{"DetailMarkerOnTheSignatureLineOpensOnlyLaterLines",
                 "Constructor Detail public void f()\n<HR>\npublic void f()\nlater\n<HR>\n", "f", 0,
                 "   public void f()\n\n   later\n"},
        PageCase{"PageWithoutDetailSections", "<H2>Method Summary</H2>\npublic void f()\ntext\n<HR>\n", "f", 0, ""},
        PageCase{"MethodDetailsAloneOpen", "<!-- ============ METHOD DETAIL ========== -->\npublic void f()\ntext\n<HR>\n",
                 "f", 0, "   public void f()\n\n   text\n"},
        PageCase{"LinkToTheDetailsDoesNotOpenThem",
                 "<li><a href=\"#constructor-detail\">Constructor Details</a>\npublic static final Sample EMPTY\n"
                 "public Sample(int a)\nsummary\n<HR>\n" + kOpen + "public Sample(int a)\ndetail\n<HR>\n",
                 "Sample", 0, "   public Sample(int a)\n\n   detail\n"},
        PageCase{"SummaryTextNamingConstructorsDoesNotOpen",
                 "<table summary=\"Constructor Summary table, listing constructors\">\npublic Sample()\nsummary\n<HR>\n" +
                     kOpen + "public Sample()\ndetail\n<HR>\n",
                 "Sample", 0, "   public Sample()\n\n   detail\n"},
        PageCase{"NestedClassMemberFoundByItsOwnName", kOpen + "public K getKey()\nthe key\n<HR>\n", "Map$getKey", 0,
                 "   public K getKey()\n\n   the key\n"},
        PageCase{"AnnotationBeforeTheSignatureHeadsIt",
                 kOpen + "<a id=\"f()\"></a>\n<div class=\"member-signature\"><span>@Deprecated(since=\"1.2\")\n</span>"
                         "<span>public</span> void f()</div>\ntext\n<HR>\n",
                 "f", 0, "   @Deprecated(since=\"1.2\") public void f()\n\n   text\n"},
        PageCase{"AuthorsOwnListInAnUpperCasePageEndsNothing",
                 kOpen + "public void f()\n<DL>\n<DD>text\n<dl><dt><b>Preconditions:</b></dt><dd>ready</dd></dl>\n"
                         "more\n<DD><DL>\n<DT><B>Parameters:</B><DD>x - it\n</DL>\n</DD>\n</DL>\n<HR>\n",
                 "f", 0,
                 "   public void f()\n\n   \n   text\n   Preconditions: ready\n   more\n   \n   .\n   Parameters: x - it\n   \n"},
        PageCase{"MemberAbsentReadsToTheEnd", kOpen + "public void g()\ntext\n<HR>\n", "f", 0, ""},
        PageCase{"OfShortBlankLinesOnlyTheFirstAfterALongerOneIsKept",
                 kOpen + "public void f()\n<P>\n\n<P>\n-\ntext line\n<P>\n&nbsp;\n<HR>\n", "f", 0,
                 "   public void f()\n\n   \n   text line\n   \n"},
        // Table cells, one-word lines and translated headings are text, however short.
        PageCase{"ShortLinesOfWordsOrNumbersAreKept",
                 kOpen + "public void f()\n<P>\nab\ntext line\n<td>2</td>\n<td>-2</td>\n<td>\xE7\xA4\xBA\xE4\xBE\x8B\xEF\xBC\x9A</td>\n"
                         "<P>\n\n<HR>\n",
                 "f", 0,
                 "   public void f()\n\n   \n   ab\n   text line\n   2\n   -2\n   \xE7\xA4\xBA\xE4\xBE\x8B\xEF\xBC\x9A\n"},
        PageCase{"ShortSignatureLineIsKeptAndFollowedByAnEmptyLine",
                 kOpen + "<div class=\"member-signature\">f()</div>\ntext\n<HR>\n", "f", 0, "   f()\n\n   text\n"},
        PageCase{"MethodDetailHeadingSetApart",
                 kOpen + "public void f()\n<H2>Method Detail</H2>\n<HR>\n", "f", 0,
                 "   public void f()\n\n\n\n   Method Detail\n"},
        PageCase{"ConstructorFoundBySimpleClassName",
                 kOpen + "public <B>Sample</B>(int&nbsp;size)\nMakes one.\n<HR>\n", "Sample", 0,
                 "   public Sample(int size)\n\n   Makes one.\n"}),
    [](const auto& info) { return info.param.label; });

// Each call spoils one input and expects empty text: an empty root, an empty class name, a missing
// directory, count 1 where size has a single parameter and so counts 0, and an empty member.
TEST(MemberDoc, EmptyOrWrongInputsGiveEmptyText)
{
    EXPECT_EQ(extractMemberDoc("", "UpperCaseTags", "size", 0), "");
    EXPECT_EQ(extractMemberDoc(kPages, "", "size", 0), "");
    EXPECT_EQ(extractMemberDoc(kPages + "/nowhere", "UpperCaseTags", "size", 0), "");
    EXPECT_EQ(extractMemberDoc(kPages, "UpperCaseTags", "size", 1), "");
    EXPECT_EQ(extractMemberDoc(kPages, "UpperCaseTags", "", 0), "");
    // The length of 15 keeps the NUL and the "x" after the 13 characters of "UpperCaseTags". The
    // name must not be cut at the NUL, which would reach the real page.
    EXPECT_EQ(extractMemberDoc(kPages, std::string("UpperCaseTags\0x", 15), "size", 0), "");
}

TEST(MemberDoc, EmptyRootPutsTheSeparatorFirst)
{
    // With an empty root the dots of the name become "/" and ".html" is added, giving a path that
    // starts at "/". No flat file "/no.such.Quorvane9Page.html" exists, so the nested path is
    // returned.
    EXPECT_EQ(choosePagePath("", "no.such.Quorvane9Page"), "/no/such/Quorvane9Page.html");
}

TEST(MemberDoc, BlanksAroundTheNameAreKept)
{
    // Class names are not trimmed, so a blank at either end names a page that does not exist.
    EXPECT_EQ(extractMemberDoc(kPages, " UpperCaseTags", "size", 0), "");
    EXPECT_EQ(extractMemberDoc(kPages, "UpperCaseTags ", "size", 0), "");
}

// Both paths hold a page, and the flat "p.Sample.html" is the one read.
TEST(MemberDoc, FlatPageIsPreferredOverTheNestedOne)
{
    TempDir dir;
    dir.write("p.Sample.html", kOpen + "public void f()\nflat\n<HR>\n");
    dir.write("p/Sample.html", kOpen + "public void f()\nnested\n<HR>\n");
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Sample", "f", 0), "   public void f()\n\n   flat\n");
}

// The flat path exists, as a directory, so it is chosen over the good nested page. Reading it
// gives nothing, and there is no fallback to the nested page.
TEST(MemberDoc, DirectoryAtTheFlatPathIsChosenAndGivesNothing)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "p.Sample.html");
    dir.write("p/Sample.html", kOpen + "public void f()\nnested\n<HR>\n");
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Sample", "f", 0), "");
}

// The root is joined as given, not normalised.
TEST(MemberDoc, RootIsUsedUnchanged)
{
    TempDir dir;
    dir.write("p/Sample.html", kOpen + "public void f()\ntext\n<HR>\n");
    // A root with a separator at its end gives "//", which names the same file here.
    EXPECT_EQ(extractMemberDoc(dir.path().string() + "/", "p.Sample", "f", 0), "   public void f()\n\n   text\n");
}

// With a first argument of 0 or less, the last argument is returned as is, blanks and all. With 1
// or more, the middle argument is returned trimmed: 3 and "  java.awt.Component " give
// "java.awt.Component".
TEST(MemberDoc, PageIsNamedByTheSelectedGroupOtherThanTheFirst)
{
    EXPECT_EQ(pageClassName(0, "  java.lang.Object", " java.lang.String "), " java.lang.String ");
    EXPECT_EQ(pageClassName(-1, "", "java.lang.String"), "java.lang.String");
    EXPECT_EQ(pageClassName(1, "  java.lang.Object", "java.lang.String"), "java.lang.Object");
    EXPECT_EQ(pageClassName(3, "  java.awt.Component ", "String"), "java.awt.Component");

    TempDir dir;
    dir.write("p/Sample.html", kOpen + "public void f()\nsample\n<HR>\n");
    dir.write("p/Base.html", kOpen + "public void f()\nbase\n<HR>\n");
    const std::string root = dir.path().string();
    // Group 1 names p.Base, so its page is read instead of p.Sample's.
    EXPECT_EQ(extractMemberDoc(root, pageClassName(1, "  p.Base", "p.Sample"), "f", 0), "   public void f()\n\n   base\n");
    EXPECT_EQ(extractMemberDoc(root, pageClassName(0, "  p.Base", "p.Sample"), "f", 0), "   public void f()\n\n   sample\n");
}

// Nothing is kept between calls: a rewritten page gives its new text, and a removed page gives
// empty text.
TEST(MemberDoc, EveryCallReadsThePageAfresh)
{
    TempDir dir;
    // The returned path is kept so the page can be removed below.
    const auto page = dir.write("p/Sample.html", kOpen + "public void f()\nold\n<HR>\n");
    const std::string root = dir.path().string();
    EXPECT_EQ(extractMemberDoc(root, "p.Sample", "f", 0), "   public void f()\n\n   old\n");
    dir.write("p/Sample.html", kOpen + "public void f()\nnew\n<HR>\n");
    EXPECT_EQ(extractMemberDoc(root, "p.Sample", "f", 0), "   public void f()\n\n   new\n");
    std::filesystem::remove(page);
    EXPECT_EQ(extractMemberDoc(root, "p.Sample", "f", 0), "");
}

// Later javadoc writes an interface method without the "public" it implies; its
// signature block is marked instead.
TEST(MemberDoc, SignatureBlockMarkStandsForPublicOnlyWhenPublicIsAbsent)
{
    TempDir dir;
    // No "public" appears, so the signature-block mark stands in for it. The tags and "&nbsp;"
    // drop out, leaving "int size()".
    dir.write("p/Sample.html",
              kOpen + "<div class=\"member-signature\"><span>int</span>&nbsp;<span>size</span>()</div>\nsize text\n</dl>\n");
    // Here the marked line has "public", so the mark stands for nothing. "size" comes before
    // "public", so the line is no match, and the later plain signature is read instead.
    dir.write("p/Other.html", kOpen + "<div class=\"member-signature\">size is public()\n</dl>\n"
                                      "public int size()\nlater\n</dl>\n");
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Sample", "size", 0), "   int size()\n\n   size text\n");
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Other", "size", 0), "   public int size()\n\n   later\n");
    // A member name inside the mark itself is no match.
    EXPECT_EQ(extractMemberDoc(dir.path().string(), "p.Sample", "sign", 0), "");
}

}  // namespace
}  // namespace qv
