// Member documentation read from Java sources: folders, sources jars and src.zip layouts,
// when the documentation root has no page for the class.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "docs/member_doc.h"
#include "docs/source_tree.h"
#include "javasource/fixture_source.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

using test::TempDir;

// The same Java source is placed in every tree below, so any difference in output comes from the
// tree layout alone.
const std::string kSample = test::fixtureSource("Sample.java");

// The plain text expected for find(String, int). It starts with the declaration indented three
// spaces and a blank line. List items become plain indented lines, and the parameter and return
// sections are headed in capitals.
const std::string kFindText = "   public int find(String s, int from)\n"
                              "\n"
                              "   Finds a text from a place, at most 64 away.\n"
                              "   A second paragraph,\n"
                              "   with a list and find(String).\n"
                              "   \n"
                              "   the first item\n"
                              "   the second item\n"
                              "   \n"
                              "\n"
                              "   PARAMETERS:\n"
                              "   s - the text\n"
                              "   from - where to start\n"
                              "\n"
                              "   RETURNS:\n"
                              "   where it is, or -1\n"
                              "   Since:\n"
                              "   1.5\n";

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the bytes as given, with no newline translation, so sources and archives
    // compare byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

class SourceMemberDoc : public testing::Test {
protected:
    // Builds four trees holding Sample.java: a flat folder, a folder with a module directory above
    // the package, a sources jar with a manifest beside the source, and a src.zip with the module
    // directory inside it.
    void SetUp() override
    {
        writeFile(flat_ / "p" / "Sample.java", kSample);
        writeFile(modules_ / "my.module" / "p" / "Sample.java", kSample);
        test::writeZip(dir_ / "lib-1.0-sources.jar", {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"},
                                                      {"p/Sample.java", kSample}});
        test::writeZip(dir_ / "src.zip", {{"my.module/p/Sample.java", kSample}});
    }

    // count is the number of commas in the declaration's parameter list, as the message tested
    // later shows: find with count 1 has two parameters. entry is an erased declaration that picks
    // among overloads; when empty, the name and count decide.
    std::string doc(const std::filesystem::path& root, std::string_view className, std::string_view member, int count,
                    std::string_view entry = {})
    {
        return extractMemberDoc(root.string(), className, member, count, entry);
    }

    // dir_ is declared before flat_ and modules_, and members are initialised in declaration
    // order, so the paths below are built from an already constructed directory.
    TempDir dir_;
    std::filesystem::path flat_ = dir_ / "flat";
    std::filesystem::path modules_ = dir_ / "modules";
};

TEST_F(SourceMemberDoc, EveryKindOfTreeGivesTheSameText)
{
    // Folder, module folder, sources jar and src.zip must all give byte-for-byte the same text.
    for (const std::filesystem::path& root : {flat_, modules_, dir_ / "lib-1.0-sources.jar", dir_ / "src.zip"})
        EXPECT_EQ(doc(root, "p.Sample", "find", 1, "int find(String,int)"), kFindText) << root;
}

TEST_F(SourceMemberDoc, TheEntryPicksTheMember)
{
    const struct {
        const char* className;
        const char* member;
        int count;
        const char* entry;
        const char* firstLine;
    } cases[] = {
        {"p.Sample", "find", 0, "int find(String)", "public int find(String s)"},
        {"p.Sample", "find", 1, "", "public int find(String s, int from)"},
        {"p.Sample", "Sample", 0, "Sample()", "public Sample()"},
        {"p.Sample", "Sample", 0, "Sample(int)", "public Sample(int size)"},
        {"p.Sample", "max", 1, "static Comparable max(Collection,Comparable[])",
         "@SafeVarargs public static <T extends Comparable<? super T>> T max(Collection<? extends T> items, T... more)"},
        {"p.Sample", "old", 0, "void old()", "@Deprecated(since=\"2\") public void old()"},
        {"p.Sample$Inner", "Sample$Inner$get", 0, "Object get()", "public E get()"},
        {"p.Sample.Inner", "get", 0, "", "public E get()"},
        {"p.Sample$Colour", "valueOf", 0, "static Sample$Colour valueOf(String)",
         "public static Sample.Colour valueOf(String name)"},
        {"p.Sample$Colour", "values", 0, "static Sample$Colour[] values()", "public static Sample.Colour[] values()"},
        {"p.Sample$Point", "x", 0, "int x()", "public int x()"},
        {"p.Sample$Point", "Sample$Point", 0, "Sample$Point(int)", "public Point(int x)"},
        {"p.Helper", "help", 0, "void help()", "public void help()"},
    };
    for (const auto& c : cases) {
        const std::string text = doc(flat_, c.className, c.member, c.count, c.entry);
        // Each text starts with three spaces, the declaration as written in the source
        // (annotations and generics included), and a blank line.
        EXPECT_TRUE(text.starts_with("   " + std::string(c.firstLine) + "\n\n")) << c.className << " " << c.entry
                                                                                   << "\n" << text;
    }
    // The deprecation text comes first, and a blank indented line separates it from the
    // description.
    EXPECT_NE(doc(flat_, "p.Sample", "old", 0).find("Deprecated.\n   Use find(String).\n   \n   Stays.") , std::string::npos)
        << doc(flat_, "p.Sample", "old", 0);
    // The record's accessor: its component's text.
    EXPECT_NE(doc(flat_, "p.Sample$Point", "x", 0).find("the x coordinate"), std::string::npos);
}

// Text inherited through a class and through an interface, as javadoc copies it, and the
// notes on what a method specifies and overrides.
TEST_F(SourceMemberDoc, TextIsInheritedThroughClassesAndInterfaces)
{
    const std::filesystem::path root = dir_ / "inherit";
    // The interface holds the text that Plain and Marked inherit; Base implements it but does not
    // repeat the comment.
    writeFile(root / "p" / "Shape.java", R"JAVA(package p;
/** A shape. */
public interface Shape {
    /**
     * The area of the shape.
     * @param scale how much to scale
     * @param unit the unit
     * @return the area
     */
    double area(double scale, String unit);
    /**
     * Moves it.
     * @param dx how far
     */
    void move(int dx);
}
)JAVA");
    // The annotation on draw has blanks and brackets in its argument, yet the method must still be
    // recognised as the one overridden.
    writeFile(root / "p" / "Base.java", R"JAVA(package p;
/** The base. */
public abstract class Base implements Shape {
    /**
     * Draws it.
     * @param times how often
     */
    @Deprecated(since = "1 (the first)")
    public void draw(int times) {}
}
)JAVA");
    // Plain names no interface of its own. Its area renames the first parameter (factor instead of
    // scale) and uses {@inheritDoc} both in the description and inside a @param. Its move has no
    // comment, and its draw has a description but no @param.
    writeFile(root / "p" / "Plain.java", R"JAVA(package p;
/** Names no interface of its own. */
public class Plain extends Base {
    /**
     * {@inheritDoc} Then more.
     * @param unit in metres, {@inheritDoc}
     */
    public double area(double factor, String unit) { return 0; }
    public void move(int dx) {}
    /** Draws again. */
    public void draw(int times) {}
}
)JAVA");
    // Marked names only java.io.Serializable and not Shape, yet its move is shown as specified by
    // Shape. Naming any interface of its own is what brings that note, as opposed to Plain.
    writeFile(root / "p" / "Marked.java", R"JAVA(package p;
/** Names an interface of its own. */
public class Marked extends Base implements java.io.Serializable {
    public void move(int dx) {}
}
)JAVA");
    const auto has = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    // The description and a @param by place, whatever the parameter is called here; the
    // method's own tags first, in their order, then those it leaves out.
    const std::string area = doc(root, "p.Plain", "area", 1);
    // The inline {@inheritDoc} is replaced by the inherited description, and the method's own
    // words follow it.
    EXPECT_TRUE(has(area, "The area of the shape. Then more.")) << area;
    // The own tag for unit comes first with {@inheritDoc} expanded. factor, which has no tag, then
    // takes the first interface parameter's text by position.
    EXPECT_TRUE(has(area, "unit - in metres, the unit\n   factor - how much to scale\n")) << area;
    EXPECT_TRUE(has(area, "RETURNS:\n   the area")) << area;
    // Through the interface: copied, and not "specified" by an interface that comes only
    // through the superclass, as the pages of such a class show it.
    const std::string move = doc(root, "p.Plain", "move", 0);
    EXPECT_TRUE(has(move, "Description copied from interface: Shape")) << move;
    EXPECT_TRUE(has(move, "dx - how far")) << move;
    EXPECT_FALSE(has(move, "Specified by")) << move;
    EXPECT_TRUE(has(doc(root, "p.Marked", "move", 0), "Specified by:\n   move in interface Shape"))
        << doc(root, "p.Marked", "move", 0);
    // Through the class: its parameter text, and what it overrides, whatever annotation
    // with blanks and brackets in its arguments heads the overridden method.
    const std::string draw = doc(root, "p.Plain", "draw", 0);
    // Plain's draw keeps its own description but has no @param, so the parameter text comes from
    // Base.
    EXPECT_TRUE(has(draw, "times - how often")) << draw;
    EXPECT_TRUE(has(draw, "Overrides:\n   draw in class Base")) << draw;
}

TEST_F(SourceMemberDoc, WhatTheSourcesLackGivesNoText)
{
    std::string why;
    // The last argument receives a one-line reason whenever the result is empty.
    EXPECT_EQ(extractMemberDoc(flat_.string(), "p.Sample", "find", 2, {}, {}, &why), "");
    // The reason names the member, the comma count, the root and the source path relative to it.
    EXPECT_EQ(why, "no declaration of find with 2 commas in " + flat_.string() + ": p/Sample.java");
    EXPECT_EQ(extractMemberDoc(flat_.string(), "p.Missing", "find", 0, {}, {}, &why), "");
    EXPECT_EQ(why, "no source of p.Missing in " + flat_.string());
    // A class name that could lead out of the tree names no source.
    EXPECT_EQ(doc(flat_ / "p", "..Sample", "find", 0), "");
}

TEST_F(SourceMemberDoc, APageUnderTheRootWinsOverTheSources)
{
    // A page written next to the source uses the older anchor style with fully qualified parameter
    // types.
    writeFile(flat_ / "p" / "Sample.html",
              "<h2>Method Detail</h2>\n<a name=\"find(java.lang.String)\"></a>\n<pre>public int find(String s)</pre>\n"
              "<dl><dd>From the page.</dd></dl>\n<hr>\n");
    EXPECT_NE(doc(flat_, "p.Sample", "find", 0).find("From the page."), std::string::npos);
    // No entry on the page: the page decides all the same.
    EXPECT_EQ(doc(flat_, "p.Sample", "old", 0), "");
}

TEST_F(SourceMemberDoc, TheSourcesOfWhereTheClassWasFoundServeWithoutARoot)
{
    // With an empty root, the trees come from the callback. nothing.jar does not exist and is
    // passed over, and src.zip serves the text.
    const std::vector<std::string> trees{(dir_ / "nothing.jar").string(), (dir_ / "src.zip").string()};
    std::string why;
    EXPECT_EQ(extractMemberDoc("", "p.Sample", "find", 1, "int find(String,int)", [&] { return trees; }, &why),
              kFindText)
        << why;
}

TEST_F(SourceMemberDoc, BrokenSourcesAndArchivesGiveOneLine)
{
    // The archive starts with a zip entry signature but is not a zip. The junk source holds
    // control bytes, an unclosed comment and 100000 braces, and the cut source stops after 900
    // bytes.
    writeFile(dir_ / "broken.jar", "PK\x03\x04 not really a zip");
    writeFile(dir_ / "junk" / "p" / "Sample.java", std::string("\x00\xff/** \x01", 7) + std::string(100000, '{'));
    writeFile(dir_ / "cut" / "p" / "Sample.java", std::string(kSample).substr(0, 900));
    std::string why;
    EXPECT_EQ(extractMemberDoc((dir_ / "broken.jar").string(), "p.Sample", "find", 0, {}, {}, &why), "");
    // The reason must start with the archive path or mention zip, and must fit on one line.
    EXPECT_TRUE(why.starts_with((dir_ / "broken.jar").string()) || why.find("zip") != std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    // Unparseable source gives empty text instead of a partial or garbled one.
    EXPECT_EQ(doc(dir_ / "junk", "p.Sample", "find", 0), "");
    // A file cut short still gives the members before the cut.
    EXPECT_NE(doc(dir_ / "cut", "p.Sample", "Sample", 0, "Sample(int)").find("the size"), std::string::npos);

    // A comment of 10 MB is converted whole; a source beyond any real one is not read.
    const std::string longLine(10u << 20, 'x');
    // The 10 MiB comment must come through unshortened.
    writeFile(dir_ / "long" / "p" / "Sample.java",
              "package p; public class Sample { /** " + longLine + " */ public void f() {} }");
    EXPECT_NE(doc(dir_ / "long", "p.Sample", "f", 0).find(longLine), std::string::npos);
    // The 17 MiB padding puts this file over a size bound, so it is refused with a reason before
    // its members are looked at.
    writeFile(dir_ / "huge" / "p" / "Sample.java",
              "package p; public class Sample { /** Huge. */ public void f() {} }" + std::string(17u << 20, ' '));
    EXPECT_EQ(extractMemberDoc((dir_ / "huge").string(), "p.Sample", "f", 0, {}, {}, &why), "");
    EXPECT_NE(why.find("larger than a source file can be"), std::string::npos) << why;
    // Types that extend each other in a loop end the search for inherited text.
    writeFile(dir_ / "loop" / "p" / "A.java", "package p; public class A extends B { public void f() {} }");
    writeFile(dir_ / "loop" / "p" / "B.java",
              "package p; public class B extends A implements B { /** From B. */ public void f() {} }");
    EXPECT_NE(doc(dir_ / "loop", "p.A", "f", 0).find("From B."), std::string::npos);
}

TEST_F(SourceMemberDoc, AnArchiveReplacedUnderneathIsReadAgain)
{
    const std::filesystem::path jar = dir_ / "changing-sources.jar";
    test::writeZip(jar, {{"p/Sample.java", kSample}});
    EXPECT_NE(doc(jar, "p.Sample", "find", 0, "int find(String)").find("Finds a text."), std::string::npos);
    std::string other = kSample;
    // "Finds a text.\n" is 14 bytes, which is the length being replaced.
    other.replace(other.find("Finds a text.\n"), 14, "Looks a text up.\n");
    // The extra entry changes the archive's contents and size. The second call must see the new
    // text, so nothing read from the first archive may be served after it is replaced.
    test::writeZip(jar, {{"p/Sample.java", other}, {"p/Padding.java", std::string(1000, ' ')}});
    EXPECT_NE(doc(jar, "p.Sample", "find", 0, "int find(String)").find("Looks a text up."), std::string::npos);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes, with no newline translation.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An archive of javadoc pages gives what the same pages give from a folder, wherever its
// tree sits in it.
TEST(PageArchiveDoc, PagesReadOutOfAnArchiveAsOutOfAFolder)
{
    TempDir dir;
    // Each generation is a tree of javadoc pages in one layout. The jar puts the tree at its root
    // next to a manifest; the zip puts it under docs/api with an element-list and an unrelated
    // page outside.
    for (const char* generation : {"gen-8", "gen-17", "gen-24", "gen-1.1"}) {
        const std::filesystem::path tree = std::filesystem::path(QV_DOC_PAGES_DIR) / "generations" / generation;
        std::vector<test::ZipEntry> atRoot{{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}};
        std::vector<test::ZipEntry> inFolder{{"docs/api/element-list", "p\n"}, {"docs/README.html", "<p>x</p>"}};
        for (const auto& file : std::filesystem::recursive_directory_iterator(tree)) {
            if (!file.is_regular_file())
                continue;
            const std::string below = std::filesystem::relative(file.path(), tree).generic_string();
            atRoot.push_back({below, fileText(file.path())});
            inFolder.push_back({"docs/api/" + below, fileText(file.path())});
        }
        const std::filesystem::path javadocJar = dir / (std::string(generation) + "-javadoc.jar");
        const std::filesystem::path docsZip = dir / (std::string(generation) + "-docs.zip");
        test::writeZip(javadocJar, atRoot);
        test::writeZip(docsZip, inFolder);
        // Three lookups per generation: an overloaded static method picked by entry, a
        // constructor, and a member found by name alone.
        for (const auto& [member, count, entry] :
             {std::tuple{"valueOf", 0, "static String valueOf(int)"}, std::tuple{"Sample", 0, ""},
              std::tuple{"size", 0, ""}}) {
            // The folder result is the reference that both archives and the callback-supplied jar
            // must match exactly.
            const std::string fromFolder = extractMemberDoc(tree.string(), "p.Sample", member, count, entry);
            EXPECT_EQ(extractMemberDoc(javadocJar.string(), "p.Sample", member, count, entry), fromFolder)
                << generation << " " << member;
            EXPECT_EQ(extractMemberDoc(docsZip.string(), "p.Sample", member, count, entry), fromFolder)
                << generation << " " << member;
            // As what came with the class's library.
            EXPECT_EQ(extractMemberDoc("", "p.Sample", member, count, entry,
                                       [&] { return std::vector<std::string>{javadocJar.string()}; }),
                      fromFolder);
        }
        // Requires non-empty text, so the equalities above cannot pass with every source returning
        // nothing.
        EXPECT_NE(extractMemberDoc(tree.string(), "p.Sample", "valueOf", 0, "static String valueOf(int)"), "")
            << generation;
    }
}

}  // namespace
}  // namespace qv
