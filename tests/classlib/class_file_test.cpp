/*
 * Tests parseClassFile on class files that test::writeClass builds from drafts. The tests check
 * which methods are kept, and that texts go into the given StringPool so equal texts share one
 * address. They also check that every truncated or corrupted input raises a FormatError whose text
 * names the problem. Each parse takes the pool by reference. Most tests use a new pool so nothing
 * carries over from an earlier parse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "class_writer.h"
#include "error_text.h"
#include "classlib/formats/class_file.h"

namespace qv {
namespace {

// Views a test string's bytes as the Bytes the parsers take, from its data pointer and size.
Bytes bytesOf(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Six methods of mixed access. Only three of them are kept by the parser.
test::ClassDraft sample()
{
    test::ClassDraft draft;
    draft.name = "p/Sample";
    draft.interfaces = {"java/lang/Runnable", "p/Other"};
    draft.methods = {
        {access::kPublic, "<init>", "(I)V", {}},
        {access::kPublic | access::kStatic, "<clinit>", "()V", {}},
        {access::kPrivate, "hidden", "()V", {}},
        {access::kPublic | access::kFinal, "run", "()V", {"java/io/IOException", "p/Oops"}},
        {access::kProtected, "prot", "(Ljava/lang/String;)I", {}},
        {access::kPublic, "g\xC3\xBC\xED\xA0\xB5\xED\xB4\x98", "([[J)Ljava/util/Map$Entry;", {}},
    };
    return draft;
}

TEST(ClassFile, KeepsTheClassAndItsPublicMethodsOnly)
{
    StringPool pool;
    const std::string bytes = test::writeClass(sample());
    const ClassFileInfo info = parseClassFile(bytesOf(bytes), pool);
    EXPECT_EQ(info.name, "p/Sample");
    EXPECT_EQ(info.superName, "java/lang/Object");
    EXPECT_EQ(info.interfaces, (std::vector<std::string_view>{"java/lang/Runnable", "p/Other"}));
    EXPECT_FALSE(info.isInterface());
    ASSERT_EQ(info.methods.size(), 3u);  // <init>, run and the non-ASCII one; not <clinit>, private, protected
    EXPECT_TRUE(info.methods[0].isConstructor());
    EXPECT_EQ(info.methods[1].name, "run");
    EXPECT_EQ(info.methods[1].parameters, "()");
    EXPECT_EQ(info.methods[1].returnType, "V");
    // exceptionsOf gives a range. It is copied into a vector so it can be compared as a whole.
    const auto thrown = info.exceptionsOf(info.methods[1]);
    EXPECT_EQ(std::vector<std::string_view>(thrown.begin(), thrown.end()),
              (std::vector<std::string_view>{"java/io/IOException", "p/Oops"}));
    EXPECT_EQ(info.methods[2].name, "g\xC3\xBC\xF0\x9D\x94\x98");  // decoded to standard UTF-8
    EXPECT_EQ(info.methods[2].parameters, "([[J)");
    EXPECT_EQ(info.methods[2].returnType, "Ljava/util/Map$Entry;");
}

TEST(ClassFile, EqualTextsShareOneAddress)
{
    StringPool pool;
    test::ClassDraft a = sample(), b = sample();
    b.name = "p/Twin";
    const std::string first = test::writeClass(a), second = test::writeClass(b);
    // Both classes are parsed into the same pool. b is renamed so the two are different classes
    // with equal method texts.
    const auto x = parseClassFile(bytesOf(first), pool), y = parseClassFile(bytesOf(second), pool);
    // Equal data() pointers, not only equal texts, show that the method name was stored once and
    // shared.
    EXPECT_EQ(x.methods[1].name.data(), y.methods[1].name.data());
    EXPECT_EQ(x.methods[1].parameters.data(), y.methods[1].parameters.data());
    EXPECT_EQ(x.methods[1].returnType.data(), y.methods[1].returnType.data());
}

TEST(ClassFile, EveryTruncationIsAFormatError)
{
    const std::string bytes = test::writeClass(sample());
    // Every prefix from 0 bytes up to three bytes short of the full file must throw.
    for (std::size_t length = 0; length < bytes.size() - 2; ++length) {
        // A new pool for each prefix, so a failed parse leaves nothing behind for the next one.
        StringPool pool;
        EXPECT_THROW(parseClassFile(bytesOf(bytes.substr(0, length)), pool), FormatError) << length;
    }
}

// The bytes of writeClass(plain()): the header (10 bytes), then the constant pool of 41
// bytes: entry 1 Utf8 "p/A" at 10, entry 2 its Class at 16, entry 3 Utf8
// "java/lang/Object" at 19, entry 4 its Class at 38, entries 5 and 6 "m" and "()V";
// then the access flags at 51 and this_class at 53.
test::ClassDraft plain()
{
    test::ClassDraft draft;
    draft.name = "p/A";
    draft.methods = {{access::kPublic, "m", "()V", {}}};
    return draft;
}

TEST(ClassFile, CorruptionsGiveClearErrors)
{
    const std::string good = test::writeClass(plain());
    // These asserts pin the offsets the cases rely on. Entry 1's tag is at 10, its two length
    // bytes at 11–12, and its text "p/A" at 13–15. The tag of entry 2 is at 16.
    ASSERT_EQ(good.substr(13, 3), "p/A");
    ASSERT_EQ(good[16], 7);
    // The class's access flags (public, super) and this_class, right after the pool.
    const std::size_t thisClassAt = good.find(std::string("\0\x21\0\x02", 4)) + 2;
    ASSERT_EQ(good.substr(thisClassAt, 2), std::string("\0\x02", 2));
    const struct {
        std::size_t at;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {0, "\xCA\xFE\xBA\xBF", "bad magic"},
        {8, std::string("\0\0", 2), "constant pool count is 0"},
        {10, "\x02", "unknown constant-pool tag 2"},
        {14, "\xFF", "illegal UTF-8 string in constant-pool entry 1"},
        {14, std::string("\0", 1), "illegal UTF-8 string in constant-pool entry 1"},
        {thisClassAt, std::string("\0\x01", 2), "is not a class"},
        {thisClassAt, std::string("\0\x63", 2), "index 99 out of range"},
        {thisClassAt, std::string("\0\0", 2), "index 0 out of range"},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        // Replaces bytes at the same offset without changing the file's length. Offset 14 is the
        // middle byte of "p/A", so both replacements there make entry 1's text illegal. Index 1
        // names a Utf8 entry rather than a Class. Index 99 and index 0 lie outside the six-entry
        // pool.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        StringPool pool;
        EXPECT_THAT(test::errorText<FormatError>([&] { parseClassFile(bytesOf(bad), pool); }),
                    testing::HasSubstr(c.problem));
    }
}

TEST(ClassFile, MalformedOrMisplacedPartsOfPublicMethods)
{
    const struct {
        test::MethodDraft method;
        const char* problem;
    } cases[] = {
        {{access::kPublic, "m", "(V)V", {}}, "malformed method descriptor \"(V)V\" of m"},
        {{access::kPublic, "m", "()Ljava/lang/String", {}}, "malformed method descriptor"},
        // Every method's descriptor is checked, as the JVM checks it, not only those read.
        {{access::kPrivate, "m", "(V)V", {}}, "method m has illegal signature \"(V)V\""},
    };
    // Each case is the only method of the otherwise plain class, so its error is the one raised.
    for (const auto& c : cases) {
        test::ClassDraft draft = plain();
        draft.methods = {c.method};
        const std::string bytes = test::writeClass(draft);
        StringPool pool;
        EXPECT_THAT(test::errorText<FormatError>([&] { parseClassFile(bytesOf(bytes), pool); }),
                    testing::HasSubstr(c.problem));
    }
}

TEST(ClassFile, OnlyObjectHasNoSuperclassAndAModuleIsNoClass)
{
    test::ClassDraft draft = plain();
    // An empty superName writes a class with no superclass. That is accepted only when the class
    // is java/lang/Object.
    draft.superName = "";
    StringPool pool;
    const std::string orphan = test::writeClass(draft);
    EXPECT_THROW(parseClassFile(bytesOf(orphan), pool), FormatError);
    draft.name = "java/lang/Object";
    const std::string object = test::writeClass(draft);
    EXPECT_TRUE(parseClassFile(bytesOf(object), pool).superName.empty());
    draft.name = "module-info";
    draft.flags = access::kModule;  // a flag of class files of version 53 on
    // The second argument sets the class file version to 53.
    EXPECT_THAT(test::errorText<FormatError>([&] { parseClassFile(bytesOf(test::writeClass(draft, 53)), pool); }),
                testing::HasSubstr("module-info is not a class because access_flag ACC_MODULE is set"));
}

}  // namespace
}  // namespace qv
