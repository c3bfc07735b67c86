/*
 * Checks how a signature read from a page's visible text is matched against a member list entry.
 * readPageSignature reports the text as one whole declaration, one whose parameters go on to the
 * next line, or none at all, and gives its declaration. parseListEntry reads an entry as the
 * member list writes it, and documentsEntry decides whether the two name the same overload once
 * erasure, array marks, varargs and nested class names are weighed. listCommaCount and thrownNames
 * give the comma count a list entry has, throws clause included.
 */
#include "docs/declaration.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One page text and one list entry, with whether the page documents that entry.
struct MatchCase {
    std::string label;
    std::string page;   // the visible text of a page's signature
    std::string entry;  // a member list entry
    bool documents;

    // Lets test output show the label instead of every field.
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.label; }
};

class MatchCases : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchCases, PageSignatureAgainstListEntry)
{
    const MatchCase& c = GetParam();
    const PageSignature page = readPageSignature(c.page);
    const std::optional<Declaration> entry = parseListEntry(c.entry);
    // Both sides must read cleanly first, so a false result below means the two differ, not that
    // one failed to parse.
    ASSERT_EQ(page.status, PageSignature::Status::Whole);
    ASSERT_TRUE(entry);
    EXPECT_EQ(documentsEntry(page.declaration, *entry), c.documents);
}

// Type variables, both single letters and longer names with underscores, match the type they erase
// to, while an upper-case class name such as URL stays a class. A nested class's constructor
// matches the entry that adds the outer class as its first parameter, and no method gets that
// parameter. The labels also become the test names.
INSTANTIATE_TEST_SUITE_P(
    Overloads, MatchCases,
    testing::Values(
        MatchCase{"SameSimpleTypes", "public int indexOf(String str, int fromIndex)", "int indexOf(String,int)", true},
        MatchCase{"OtherTypesSameCount", "public static String valueOf(boolean b)", "static String valueOf(int)", false},
        MatchCase{"QualifiedPageTypes", "public void f(java.lang.String s, java.util.Map.Entry e)",
                  "void f(String,Map$Entry)", true},
        MatchCase{"PaddedNameInFront", "public int indexOf(int ch)", "indexOf             int indexOf(int)", true},
        MatchCase{"GenericsDropped", "public void putAll(Map<? extends K,? extends V> m)", "void putAll(Map)", true},
        MatchCase{"TypeVariableStandsForItsErasure", "public boolean add(E e)", "boolean add(Object)", true},
        MatchCase{"TypeVariableArray", "public <T> T[] toArray(T[] a)", "Object[] toArray(Object[])", true},
        MatchCase{"DeclaredTypeVariable", "public <Key extends Comparable<Key>> void f(Key k)", "void f(Comparable)", true},
        MatchCase{"TypeVariableIsNoPrimitive", "public void f(T t)", "void f(int)", false},
        MatchCase{"LongTypeVariableWithAnUnderscore", "public void forEachRemaining(T_CONS action)",
                  "void forEachRemaining(Object)", true},
        MatchCase{"UpperCaseClassNameIsNoTypeVariable", "public void f(URL u)", "void f(String)", false},
        MatchCase{"ArrayDimensionsCount", "public void f(int[] a)", "void f(int[][])", false},
        MatchCase{"VarargsAreArrays", "public static String format(String format, Object... args)",
                  "static String format(String,Object[])", true},
        MatchCase{"ArrayMarksAfterTheName", "public void f(int a[], String s)", "void f(int[],String)", true},
        MatchCase{"AnnotatedFinalParameter", "public void f(final @NonNull String s)", "void f(String)", true},
        MatchCase{"NestedConstructorQualified", "public JTree.AccessibleJTree()", "JTree$AccessibleJTree(JTree)", true},
        MatchCase{"InnerConstructorWithoutOuterInstance", "public AccessibleJTree(int x)",
                  "JTree$AccessibleJTree(JTree,int)", true},
        MatchCase{"OuterInstanceOnlyForConstructors", "public void f(int x)", "void Outer$f(Outer,int)", false},
        MatchCase{"OtherName", "public void addAll(Object o)", "void add(Object)", false},
        MatchCase{"MethodNamedLikeItsClassIsNoConstructor", "public EditorContainer()",
                  "void DefaultTreeCellEditor$EditorContainer()", false},
        MatchCase{"ConstructorIsNoMethodNamedLikeItsClass", "public void EditorContainer()",
                  "DefaultTreeCellEditor$EditorContainer()", false},
        MatchCase{"ThrowsClauseNoMatter", "public void f(long t) throws A, B", "void f(long) throws A,B", true}),
    [](const auto& info) { return info.param.label; });

struct ReadCase {
    std::string label;
    std::string visible;
    PageSignature::Status status;
    std::string name;

    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }
};

class ReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCases, ReadPageSignature)
{
    const ReadCase& c = GetParam();
    const PageSignature signature = readPageSignature(c.visible);
    EXPECT_EQ(signature.status, c.status);
    // A text that is no declaration has no name to compare, while an unclosed one already has its
    // name.
    if (c.status != PageSignature::Status::NotOne) {
        EXPECT_EQ(signature.declaration.name, c.name);
    }
}

using Status = PageSignature::Status;

// Only a declaration without a body or semicolon counts; fields, an annotation alone, prose and
// empty text are none.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCases,
    testing::Values(ReadCase{"Method", " public static <T> List<T> asList(T... a)", Status::Whole, "asList"},
                    ReadCase{"Constructor", "public Random(long seed)", Status::Whole, "Random"},
                    ReadCase{"CodeExampleWithABody", " public Random(long seed) { setSeed(seed); }", Status::NotOne,
                             ""},
                    ReadCase{"CodeExampleStatement", "public void f(int a);", Status::NotOne, ""},
                    ReadCase{"Assignment", "Random rnd = new Random(seed);", Status::NotOne, ""},
                    ReadCase{"Prose", "Returns the value of f(x) for x.", Status::NotOne, ""},
                    ReadCase{"Field", "public static final Comparator<String> CASE_INSENSITIVE_ORDER", Status::NotOne,
                             ""},
                    ReadCase{"AnnotationAlone", "@Deprecated(since=\"1.1\")", Status::NotOne, ""},
                    ReadCase{"AnnotationInFront", "@Deprecated public String(byte[] ascii, int hibyte)", Status::Whole,
                             "String"},
                    ReadCase{"ParametersGoOn", "public URL(String protocol,", Status::Unclosed, "URL"},
                    ReadCase{"Empty", "", Status::NotOne, ""}),
    [](const auto& info) { return info.param.label; });

TEST(Declaration, ThrowsClauseCountsForTheListCommaCount)
{
    // With the throws clause on the signature's line, the count is the parameter comma plus the
    // one between A and B, and no later throws line is expected.
    const PageSignature sameLine = readPageSignature("public void f(int a, int b) throws A, B");
    EXPECT_EQ(listCommaCount(sameLine.declaration), 2);
    EXPECT_FALSE(sameLine.throwsMayFollow);
    // A signature ending at its parenthesis may still have a throws clause on the next line.
    const PageSignature ownLine = readPageSignature("public void f(int a)");
    EXPECT_TRUE(ownLine.throwsMayFollow);
    // A trailing comma counts as a second name still to come, while prose that starts with Throws
    // is no clause.
    EXPECT_EQ(thrownNames("                throws A,"), 2);
    EXPECT_EQ(thrownNames("throws A, B, C"), 3);
    EXPECT_EQ(thrownNames("Throws an exception"), std::nullopt);
    // Nine parameters have eight commas, yet the list's count for them is 6.
    EXPECT_EQ(listCommaCount(*parseListEntry("void f(int,int,int,int,int,int,int,int,int)")), 6);
}

}  // namespace
}  // namespace qv
