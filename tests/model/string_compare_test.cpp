/*
 * Tests memberSortKey, StringCompare and compareUtf16Order. The key is the text before the last
 * "(", or the whole text when there is none, cut after its last ".". StringCompare orders texts by
 * key alone. compareUtf16Order orders UTF-8 strings as their UTF-16 code units would order, which
 * the random test checks against UTF-16 text built by the local encoders.
 */
#include "model/string_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/utf16_order.h"
#include "base/utf8.h"

namespace qv {
namespace {

TEST(StringCompare, KeyIsTheNameBeforeTheLastParenthesis)
{
    const std::pair<const char*, const char*> cases[] = {
        {"public static java.lang.String java.lang.String.valueOf(char[],int,int)", "valueOf"},
        {"public java.lang.String(byte[],int,int,java.lang.String) throws java.io.UnsupportedEncodingException",
         "String"},
        {"public javax.swing.text.DefaultEditorKit$CopyAction()", "DefaultEditorKit$CopyAction"},
        {"public Foo()", "public Foo"},
        {"public void Foo.bar(int)", "bar"},
        {"public abstract java.lang.Object java.util.Map$Entry.getKey()", "getKey"},
        {"f(a)(b)", "f(a)"},
        {"x.y(", "y"},
        {"(int)", ""},
        // Never a signature text, but keyed without fault.
        {"java.lang.String", "String"},
        {"noparen", "noparen"},
        {"", ""},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(memberSortKey(text), key) << text;
}

// a1 and a2 share the key "a" though the rest differs, so neither is less and each is
// less-or-equal to the other.
TEST(StringCompare, ComparesKeysOnly)
{
    const StringCompare compare;
    const std::string a1 = "public int p.Q.a(int)";
    const std::string a2 = "public static void r.S.a()";
    const std::string b = "public int p.Q.b()";
    EXPECT_TRUE(compare.lessThan(a1, b));
    EXPECT_FALSE(compare.lessThan(b, a1));
    EXPECT_FALSE(compare.lessThan(a1, a2));
    EXPECT_FALSE(compare.lessThan(a2, a1));
    EXPECT_TRUE(compare.lessThanOE(a1, a2));
    EXPECT_TRUE(compare.lessThanOE(a2, a1));
    EXPECT_TRUE(compare.lessThanOE(a1, b));
    EXPECT_FALSE(compare.lessThanOE(b, a1));
}

TEST(Utf16Order, OrdersAsUtf16CodeUnits)
{
    // Each text is before the next.
    const char* const ascending[] = {
        "", "B", "_x", "a", "a1", "aa", "b",
        "\u00e9", "\u07ff", "\u0800", "\ud7ff",
        "\U00010000", "\U0001F600", "\U0010FFFF",  // surrogate pairs: D800 to DBFF
        "\ue000", "\uffff",
    };
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            // The result must be exactly -1, 0 or 1, not merely the right sign.
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(compareUtf16Order(ascending[i], ascending[j]), expected) << i << " " << j;
        }
    }
}

std::u16string toUtf16(const std::u32string& codes)
{
    std::u16string out;
    for (const char32_t c : codes) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Example: U+1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 is 0x3D, giving D83D, and
            // 0xF600 & 0x3FF is 0x200, giving DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string toUtf8(const std::u32string& codes)
{
    std::string out;
    for (const char32_t c : codes)
        appendUtf8(out, c);
    return out;
}

TEST(Utf16Order, AgreesWithUtf16OnRandomTexts)
{
    // Characters from every range whose order could differ, near their bounds.
    const char32_t pool[] = {'A', 'a', '_', 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xEFFF,
                             0xF000, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    std::mt19937 random(5);
    const auto make = [&] {
        // Lengths 0 to 3; the filler U'a' is overwritten at once.
        std::u32string s(random() % 4, U'a');
        for (char32_t& c : s)
            c = pool[random() % std::size(pool)];
        return s;
    };
    for (int n = 0; n < 20000; ++n) {
        const std::u32string a = make();
        const std::u32string b = make();
        // u16string::compare may return any negative or positive value, so only signs and zero are
        // compared.
        const int expected = toUtf16(a).compare(toUtf16(b));
        const int actual = compareUtf16Order(toUtf8(a), toUtf8(b));
        ASSERT_EQ(actual < 0, expected < 0);
        ASSERT_EQ(actual == 0, expected == 0);
    }
}

}  // namespace
}  // namespace qv
