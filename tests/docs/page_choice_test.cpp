/*
 * Checks how choosePagePath and laterJavadocPagePath turn a dotted Java class name into an HTML
 * page path under a documentation root, using a fixture that lays out pages in a temporary
 * directory. The first two candidates are the flat page (p.q.C.html) and then the nested one
 * (p/q/C.html). The nested path is returned even when nothing is there. Module directories,
 * whether named by an element-list or found on disk, nested-class pages and longer package splits
 * are tried only by the later layouts, which accept regular files alone. Any name that is not a
 * plain Java name gives an empty path from both functions.
 */
#include "docs/page_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"

namespace qv {
namespace {

using test::TempDir;

class PageChoice : public testing::Test {
protected:
    std::string root() const { return dir.path().string(); }
    // Joins with "/" exactly as the expected results are built, so an EXPECT_EQ compares whole
    // strings, not normalised paths.
    std::string page(std::string_view relative) const { return root() + "/" + std::string(relative); }
    void add(std::string_view relative) const { dir.write(relative, "page\n"); }
    std::string choose(std::string_view className) const { return choosePagePath(root(), className); }

    TempDir dir;
};

TEST_F(PageChoice, FlatThenNestedThenNestedUntested)
{
    // With no page present the nested path is still the answer; it is the fallback of last resort.
    EXPECT_EQ(choose("p.q.C"), page("p/q/C.html"));
    add("p/q/C.html");
    EXPECT_EQ(choose("p.q.C"), page("p/q/C.html"));
    // Once the flat page exists it wins over the nested one, which is still present.
    add("p.q.C.html");
    EXPECT_EQ(choose("p.q.C"), page("p.q.C.html"));
}

TEST_F(PageChoice, ModuleFromTheElementList)
{
    // Each "module:" line opens a module, and the package lines after it belong to that module:
    // p.q goes to m.one, while r.s and r go to m.two.
    dir.write("element-list", "module:m.one\np.q\nmodule:m.two\nr.s\nr\n");
    add("m.two/r/s/C.html");
    add("m.one/r/D.html");  // r belongs to m.two, so this page is not looked at
    EXPECT_EQ(choose("r.s.C"), page("m.two/r/s/C.html"));
    // r belongs to m.two, which has no r/D.html, so the answer falls back to the absent nested
    // path r/D.html instead of the m.one page.
    EXPECT_EQ(choose("r.D"), page("r/D.html"));
}

TEST_F(PageChoice, ModuleDirectoriesTriedWithoutAnElementList)
{
    add("b.mod/p/C.html");
    add("a.mod/p/D.html");
    add("c.mod/p/D.html");
    // With no element-list, module directories are looked through on disk; only b.mod holds
    // p/C.html.
    EXPECT_EQ(choose("p.C"), page("b.mod/p/C.html"));
    // Both a.mod and c.mod hold p/D.html, and a.mod is the one chosen.
    EXPECT_EQ(choose("p.D"), page("a.mod/p/D.html"));
}

TEST_F(PageChoice, NestedClassPages)
{
    // A nested class has one page named Outer.Inner.html in its package directory. Both "$" and
    // "." between the class names reach it, and so does a module directory such as m.
    add("p/q/Outer.Inner.html");
    add("m/p/q/Map.Entry.html");
    add("p/A.B.C.html");
    EXPECT_EQ(choose("p.q.Outer$Inner"), page("p/q/Outer.Inner.html"));
    EXPECT_EQ(choose("p.q.Outer.Inner"), page("p/q/Outer.Inner.html"));
    EXPECT_EQ(choose("p.q.Map$Entry"), page("m/p/q/Map.Entry.html"));
    // Every "$" becomes ".", so A$B$C gives A.B.C.html.
    EXPECT_EQ(choose("p.A$B$C"), page("p/A.B.C.html"));
}

TEST_F(PageChoice, LongerPackageFirst)
{
    // For p.Outer$Inner, reading Outer as a package directory (p/Outer/Inner.html) is tried before
    // the nested-class page p/Outer.Inner.html.
    add("p/Outer/Inner.html");
    add("p/Outer.Inner.html");
    EXPECT_EQ(choose("p.Outer$Inner"), page("p/Outer/Inner.html"));
}

TEST_F(PageChoice, TheTwoFirstPathsWinOverLaterLayouts)
{
    add("m/p/C.html");
    add("p/C.html");
    // The plain nested page beats the module-directory page m/p/C.html.
    EXPECT_EQ(choose("p.C"), page("p/C.html"));
    // A directory at the flat path is still taken: the first two candidates are not checked for
    // being regular files.
    std::filesystem::create_directories(dir / "p.C.html");
    EXPECT_EQ(choose("p.C"), page("p.C.html"));
    std::filesystem::create_directories(dir / "p/Outer$Inner.html");
    add("p/Outer.Inner.html");
    // The nested path keeps "$" (p/Outer$Inner.html); here it is a directory and still wins over
    // the later-layout file p/Outer.Inner.html.
    EXPECT_EQ(choose("p.Outer$Inner"), page("p/Outer$Inner.html"));
}

TEST_F(PageChoice, LaterLayoutsTakeFilesOnly)
{
    // Directories at later-layout paths are skipped, so laterJavadocPagePath gives "" and choose
    // falls back to the nested path.
    std::filesystem::create_directories(dir / "m/p/C.html");
    std::filesystem::create_directories(dir / "p/Outer.Inner.html");
    EXPECT_EQ(laterJavadocPagePath(root(), "p.C"), "");
    EXPECT_EQ(laterJavadocPagePath(root(), "p.Outer$Inner"), "");
    EXPECT_EQ(choose("p.C"), page("p/C.html"));
}

TEST_F(PageChoice, NamesWithoutAPackageHaveNoLaterLayout)
{
    // A name with no package, an empty name or one with a leading dot has no later layout, even
    // though m/C.html exists.
    add("m/C.html");
    EXPECT_EQ(laterJavadocPagePath(root(), "C"), "");
    EXPECT_EQ(laterJavadocPagePath(root(), ""), "");
    EXPECT_EQ(laterJavadocPagePath(root(), ".C"), "");
}

// A class name is a Java name: none of these leaves the root, whatever lies outside it.
TEST_F(PageChoice, NamesThatCouldLeaveTheRootNameNoPage)
{
    add("docs/Secret.html");
    add("docs/a.b.html");
    const std::string inside = root() + "/docs";
    // Each name has an empty part, a "..", a path separator, a backslash, a drive, a newline, or
    // nothing at all. The root "docs/sub" does not exist, so any answer that climbed out of it
    // would reach the real pages in docs.
    for (const std::string name : {"../docs/Secret", "..", ".Secret", "a..b", "a.b.", "/etc/passwd", "sub/../Secret",
                                   "C:\\Secret", "a\\b", "a\nb", ""}) {
        EXPECT_EQ(choosePagePath(inside + "/sub", name), "") << name;
        EXPECT_EQ(laterJavadocPagePath(inside + "/sub", name), "") << name;
    }
    // A valid dotted name in an existing root gives the flat page that is present.
    EXPECT_EQ(choosePagePath(inside, "a.b"), inside + "/a.b.html");
    // "$" is kept in the nested path, and that path is returned although absent.
    EXPECT_EQ(choosePagePath(inside, "java.util.Map$Entry"), inside + "/java/util/Map$Entry.html");
}

// A name of thousands of dots is answered at once: past the longest class name no path is
// built at all, and below it each dot costs one path.
TEST_F(PageChoice, LongDottedNamesAreAnsweredInTimeInProportion)
{
    std::string dotted = "a";
    while (dotted.size() < 120 * 1024)
        dotted += ".a";
    // The name is over 120 KiB of ".a" pairs and names no page.
    EXPECT_EQ(choose(dotted), "");
    std::string longest = "a";
    // The loop stops while length + 2 is still at most kMaxPageClassNameBytes, so longest is the
    // largest "a.a…a" name within the bound, and it still gets its nested path.
    while (longest.size() + 2 <= kMaxPageClassNameBytes)
        longest += ".a";
    std::string nested = longest;
    std::replace(nested.begin(), nested.end(), '.', '/');
    EXPECT_EQ(choose(longest), page(nested + ".html"));  // no page there: the nested path all the same
}

}  // namespace
}  // namespace qv
