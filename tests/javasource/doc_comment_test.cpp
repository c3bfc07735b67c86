// Doc comments written out as a page's HTML: inline tags and references.

#include <gtest/gtest.h>

#include "javasource/doc_comment.h"

namespace qv {
namespace {

// The constant LIMIT serves {@value #LIMIT}. The ofNullable signature lets {@link #ofNullable},
// which has no parameter list, show "(T)" taken from the declaration.
SourceType sampleType()
{
    SourceType type;
    type.name = "Sample";
    type.constants = {{"LIMIT", "42"}};
    SourceMember ofNullable;
    ofNullable.name = "ofNullable";
    ofNullable.signature = "public static <T> Optional<T> ofNullable(T value)";
    type.members.push_back(ofNullable);
    return type;
}

// {@code} escapes <, > and & and keeps nested braces. {@link} shows simple names, with "#" turned
// into "." and parameter types shortened, and a label replaces the reference. {@value} gives a
// known constant's value, otherwise Class.NAME. {@docRoot} and {@inheritDoc} give nothing here, an
// unknown tag keeps its text, and an unclosed tag closes at the end.
TEST(DocComment, InlineTagsAsThePageShowsThem)
{
    const SourceType type = sampleType();
    const struct {
        const char* comment;
        const char* html;
    } cases[] = {
        {"a {@code x < y} b", "a <code>x &lt; y</code> b"},
        {"{@code Map<K, V>}", "<code>Map&lt;K, V&gt;</code>"},
        {"{@code {braces} inside}", "<code>{braces} inside</code>"},
        {"{@literal a&b}", "a&amp;b"},
        {"{@link java.util.List}", "<code>List</code>"},
        {"{@link java.util.Map.Entry#getKey()}", "<code>Map.Entry.getKey()</code>"},
        {"{@link #indexOf(java.lang.String, int)}", "<code>indexOf(String, int)</code>"},
        {"{@link #ofNullable}", "<code>ofNullable(T)</code>"},
        {"{@link String#valueOf(char[]) the value}", "the value"},
        {"{@linkplain java.util.List lists}", "lists"},
        {"{@linkplain java.util.List}", "List"},
        {"{@value #LIMIT}", "<code>42</code>"},
        {"{@value Other#MAX}", "<code>Other.MAX</code>"},
        {"see {@docRoot}/x.html", "see /x.html"},
        {"{@inheritDoc}", ""},
        {"{@index \"big word\" a description}", "big word"},
        {"{@summary The summary.} More.", "The summary. More."},
        {"{@unknown text}", "text"},
        {"{@code unclosed", "<code>unclosed</code>"},
        {"no tags { at all }", "no tags { at all }"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inlineTagsAsHtml(c.comment, type), c.html) << c.comment;
}

TEST(DocComment, CommentLinesLoseTheirLeadingAsterisks)
{
    EXPECT_EQ(commentLines(" First.\n   * Second.\n   **  Third.\r\n  */"),
              (std::vector<std::string>{"First.", " Second.", "  Third.", "/"}));
}

TEST(DocComment, SectionsInThePagesOrder)
{
    SourceMember member;
    member.name = "put";
    member.signature = "public <V> V put(String key, V value) throws IllegalStateException";
    // The block tags are given out of order, with a type parameter, a two-line @param and an
    // @author.
    member.doc = R"( Puts it.
     * @since 1.2
     * @throws IllegalStateException when full
     * @see java.util.Map#put(Object, Object)
     * @param value the value
     * @return the old one
     * @param key the key
     *        on two lines
     * @param <V> the value's type
     * @author somebody
     * @implNote Notes.
     * @apiNote About it.)";
    const std::vector<std::string> lines = entryHtmlLines(member, SourceType{});
    // Sections come in the page's fixed order, and parameters keep the order they were written in.
    // @author does not appear, the continuation line stays a line of its own with its indentation,
    // and the signature is HTML-escaped.
    const std::vector<std::string> expected{
        "<div class=\"member-signature\">public &lt;V&gt; V put(String key, V value) throws IllegalStateException</div>",
        "<div class=\"block\">Puts it.</div>",
        "<dl class=\"notes\">",
        "<dt>API Note:</dt>",
        "<dd>About it.</dd>",
        "<dt>Implementation Note:</dt>",
        "<dd>Notes.</dd>",
        "<dt>Type Parameters:</dt>",
        "<dd><code>V</code> - the value's type</dd>",
        "<dt>Parameters:</dt>",
        "<dd><code>value</code> - the value</dd>",
        "<dd><code>key</code> - the key",
        "        on two lines</dd>",
        "<dt>Returns:</dt>",
        "<dd>the old one</dd>",
        "<dt>Throws:</dt>",
        "<dd><code>IllegalStateException</code> - when full</dd>",
        "<dt>Since:</dt>",
        "<dd>1.2</dd>",
        "<dt>See Also:</dt>",
        "<dd><code>Map.put(Object, Object)</code></dd>",
    };
    EXPECT_EQ(lines, expected);
}

TEST(DocComment, DeprecationComesFirst)
{
    SourceMember member;
    // forRemoval=true in the annotation gives the "for removal" label.
    member.signature = "@Deprecated(since=\"9\", forRemoval=true) public void old()";
    member.doc = " Old.\n * @deprecated Use {@link #young()}.";
    const std::vector<std::string> lines = entryHtmlLines(member, SourceType{});
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "<div class=\"deprecation-block\"><span class=\"deprecated-label\">Deprecated, for removal: This "
                        "API element is subject to removal in a future version.</span>");
    EXPECT_EQ(lines[2], "<div class=\"deprecation-comment\">Use <code>young()</code>.</div>");
    EXPECT_EQ(lines[3], "</div>");
    EXPECT_EQ(lines[4], "<div class=\"block\">Old.</div>");
}

TEST(DocComment, ReturnTagsAndJlsAndJvmsChapters)
{
    SourceMember member;
    member.signature = "boolean isOpen()";
    // {@return} opening the description becomes "Returns … ." there and also fills a Returns
    // section. The {@code} inside it spans a line break, which both copies keep.
    member.doc = R"( {@return {@code true} if open, {@code
     * false} otherwise} More.
     * @jls 7.7.5 Unnamed Modules
     * @jls 7.7 Module Declarations
     * @jvms 4.1 The ClassFile Structure)";
    SourceType type;
    type.deprecation = "@Deprecated(since=\"9\", forRemoval=true)";
    const std::vector<std::string> lines = entryHtmlLines(member, type);
    // The type's deprecation for removal gives the member an empty deprecation block. Each @jls
    // and @jvms becomes a line ending in <br> under its own heading, with the @jls lines in the
    // order written.
    const std::vector<std::string> expected{
        "<div class=\"member-signature\">boolean isOpen()</div>",
        // A member of a type deprecated for removal is so too.
        "<div class=\"deprecation-block\"><span class=\"deprecated-label\">Deprecated, for removal: This API element "
        "is subject to removal in a future version.</span>",
        "</div>",
        "<div class=\"block\">Returns <code>true</code> if open, <code>",
        " false</code> otherwise. More.</div>",
        "<dl class=\"notes\">",
        "<dt>Returns:</dt>",
        "<dd><code>true</code> if open, <code>",
        " false</code> otherwise</dd>",
        "<dt>See <i>Java Language Specification</i>:</dt>",
        "<dd>7.7.5 Unnamed Modules<br>7.7 Module Declarations<br></dd>",
        "<dt>See <i>Java Virtual Machine Specification</i>:</dt>",
        "<dd>4.1 The ClassFile Structure<br></dd>",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace qv
