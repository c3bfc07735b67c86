// Finding declarations and their doc comments in Java sources.

#include <gtest/gtest.h>

#include <algorithm>

#include "javasource/java_tokens.h"
#include "javasource/source_declarations.h"
#include "fixture_source.h"

namespace qv {
namespace {

// A source with what trips a naive reader: comments and literals that look like code,
// overloads, generics, varargs, nested and local types, a second top-level type.
const std::string kSource = test::fixtureSource("Declarations.java");

// Searches the members in declaration order for an exact match on the whole signature text, so
// modifiers, annotations, generics and throws clauses must match too. It returns the first match
// or null. The pointer points into type.members and is valid only while the SourceType lives.
const SourceMember* memberOf(const SourceType& type, std::string_view signature)
{
    const auto it = std::find_if(type.members.begin(), type.members.end(),
                                 [&](const SourceMember& m) { return m.signature == signature; });
    return it == type.members.end() ? nullptr : &*it;
}

// The placeholder "<no such member>" never equals an expected doc. A missing member therefore
// fails the EXPECT_EQ with a readable value instead of dereferencing null.
std::string docOf(const SourceType& type, std::string_view signature)
{
    const SourceMember* member = memberOf(type, signature);
    return member ? std::string(member->doc) : "<no such member>";
}

// The noDoc and emptyDoc cases both expect "". A member with an empty doc comment therefore reads
// the same as one with no comment at all.
TEST(SourceDeclarations, MembersWithTheirCommentsAndSignatures)
{
    const JavaTokens tokens = tokenizeJava(kSource);
    ASSERT_TRUE(tokens.complete);
    // A type is looked up by its path of names from the outermost type inward. Here the path is
    // the single top-level name.
    const std::optional<SourceType> type = readSourceType(tokens, std::vector<std::string>{"Sample"});
    ASSERT_TRUE(type);
    // A doc is the text between the comment markers, keeping its surrounding blanks.
    EXPECT_EQ(type->doc, " The sample. ");
    EXPECT_EQ(type->typeVariables, std::vector<std::string>{"E"});
    const struct {
        const char* signature;
        const char* doc;
    } cases[] = {
        {"public void noDoc()", ""},
        {"public void emptyDoc()", ""},
        {"public Sample()", " Makes one. "},
        {"protected Sample(int size) throws IllegalArgumentException", " With a size. "},
        {"public int find(String s)", " First. "},
        {"public int find(String s, int from)", " Second. "},
        {"public static <T extends Comparable<? super T>> T max(Collection<? extends T> items, T... more)", " Generic. "},
        {"public final void fill(byte[] data, @Deprecated int n) throws IOException, Error", " Old arrays. "},
        {"@Deprecated(since=\"9\", forRemoval=true) public void old()", " Deprecated one. "},
        {"public int hash()", " Intrinsic. "},
        {"public int compareTo(Sample<E> o)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docOf(*type, c.signature), c.doc) << c.signature;
    // Nothing from literals, anonymous or local classes.
    for (const SourceMember& member : type->members)
        EXPECT_TRUE(member.name != "gone" && member.name != "run" && member.name != "inner") << member.signature;
    // Checking the count as well catches any extra member that the name loop above would let
    // through, such as one taken from a literal.
    EXPECT_EQ(type->members.size(), std::size(cases));
    EXPECT_TRUE(memberOf(*type, "public Sample()")->constructor);
    EXPECT_FALSE(memberOf(*type, "public int hash()")->constructor);
    // A constant is a name and value-text pair, and the value text keeps its sign: LIMIT reads as
    // "-42".
    EXPECT_NE(std::find(type->constants.begin(), type->constants.end(), std::pair<std::string, std::string>{"LIMIT", "-42"}),
              type->constants.end());
}

TEST(SourceDeclarations, NestedTypesAndOtherTopLevelTypes)
{
    const JavaTokens tokens = tokenizeJava(kSource);
    const auto inner = readSourceType(tokens, std::vector<std::string>{"Sample", "Inner"});
    ASSERT_TRUE(inner);
    // Type variables add up from the outside in: Inner sees the enclosing E before its own K.
    EXPECT_EQ(inner->typeVariables, (std::vector<std::string>{"E", "K"}));
    EXPECT_EQ(docOf(*inner, "public K get(K key, Map.Entry<K,E> entry)"), " Nested method. ");

    const auto deeper = readSourceType(tokens, std::vector<std::string>{"Sample", "Inner", "Deeper"});
    ASSERT_TRUE(deeper);
    // Deeper sits two levels down, so its lookup path has three names.
    EXPECT_EQ(deeper->kind, SourceType::Kind::Interface);
    // An interface's implied modifiers are not shown, as javadoc leaves them out.
    EXPECT_EQ(docOf(*deeper, "void act()"), " In an interface. ");
    EXPECT_TRUE(memberOf(*deeper, "default int twice(int x)"));

    const auto helper = readSourceType(tokens, std::vector<std::string>{"Helper"});
    ASSERT_TRUE(helper);
    EXPECT_EQ(docOf(*helper, "void help()"), " Helps. ");
    // The top-level names come in source order, and the nested types are not among them.
    EXPECT_EQ(topLevelTypeNames(tokens), (std::vector<std::string>{"Sample", "Helper"}));
    EXPECT_FALSE(readSourceType(tokens, std::vector<std::string>{"Fake"}));
    // Local is declared inside a method body rather than as a member, so no path reaches it.
    EXPECT_FALSE(readSourceType(tokens, std::vector<std::string>{"Sample", "Local"}));
}

// For an enum, values() and valueOf(String) are added and tagged as implicit, and RED's constant
// body adds no member of its own. For a record, an accessor is made for each component unless the
// body declares one.
TEST(SourceDeclarations, EnumsAndRecordsGetTheMembersTheCompilerMakes)
{
    const JavaTokens tokens = tokenizeJava(R"JAVA(
        /** Colours. */
        public enum Colour { RED("r") { @Override String code() { return "R"; } }, GREEN("g");
            Colour(String c) {}
            /** The code. */ String code() { return ""; }
        }
        /**
         * A point.
         * @param x the x coordinate
         * @param y the y coordinate
         */
        public record Point(int x, int y) { /** Explicit. */ public int y() { return y; } }
    )JAVA");
    const auto colour = readSourceType(tokens, std::vector<std::string>{"Colour"});
    ASSERT_TRUE(colour);
    EXPECT_EQ(docOf(*colour, "String code()"), " The code. ");
    ASSERT_TRUE(memberOf(*colour, "public static Colour[] values()"));
    EXPECT_EQ(memberOf(*colour, "public static Colour valueOf(String name)")->implicit,
              SourceMember::Implicit::EnumValueOf);

    const auto point = readSourceType(tokens, std::vector<std::string>{"Point"});
    ASSERT_TRUE(point);
    ASSERT_TRUE(memberOf(*point, "public int x()"));
    EXPECT_EQ(memberOf(*point, "public int x()")->implicit, SourceMember::Implicit::RecordAccessor);
    EXPECT_EQ(docOf(*point, "public int y()"), " Explicit. ");
    // The explicit y() takes the place of the generated accessor instead of sitting beside it, so
    // there is exactly one member named y.
    EXPECT_EQ(std::count_if(point->members.begin(), point->members.end(),
                            [](const SourceMember& m) { return m.name == "y"; }),
              1);
}

TEST(JavaTokens, UnicodeEscapesAreTranslatedFirst)
{
    EXPECT_EQ(translateUnicodeEscapes("\\u0041\\uu0042 \\\\u0043 \\u00e9 \\u12"), "AB \\\\u0043 \u00e9 \\u12");
    // A backslash that an escape stands for counts in no run: javac reads this as \\A.
    EXPECT_EQ(translateUnicodeEscapes("\\u005c\\u005c\\u0041"), "\\\\A");
    // An escaped "/**" opens a doc comment, as it does for the compiler.
    const JavaTokens tokens = tokenizeJava("class A { \\u002f** Escaped. */ void f() {} }");
    const auto type = readSourceType(tokens, std::vector<std::string>{"A"});
    ASSERT_TRUE(type);
    ASSERT_EQ(type->members.size(), 1u);
    EXPECT_EQ(type->members[0].doc, " Escaped. ");
}

TEST(JavaTokens, BrokenSourcesGiveWhatTheyHold)
{
    // These sources are cut off, unbalanced or not text at all. The loop only requires that
    // reading them finishes and that any member found is the real f.
    for (const char* text : {"class A { /** cut short", "class A { void f() { \"unclosed", "\x01\x02\xff{{{{((((",
                             "class", "class A", "class A {", "record R(", "enum E { A, B"}) {
        const JavaTokens tokens = tokenizeJava(text);
        const auto type = readSourceType(tokens, std::vector<std::string>{"A"});
        if (!type)
            continue;
        for (const SourceMember& member : type->members)
            EXPECT_EQ(member.name, "f") << text;
    }
    // A comment that never ends clears the complete flag.
    EXPECT_FALSE(tokenizeJava("class A { /** cut short").complete);
    // Deep nesting is walked, not recursed into.
    const std::string deep = "class A { void f() " + std::string(200000, '{') + " } /** After. */ void g() {} }";
    EXPECT_TRUE(readSourceType(tokenizeJava(deep), std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace qv
