// The glance at a class file that listing a library's classes takes: the class's flags,
// supertypes, own InnerClasses entry and method names; bounded on malformed bytes.

#include <gtest/gtest.h>

#include "class_writer.h"
#include "classlib/formats/class_glance.h"

namespace qv {
namespace {

Bytes bytesOf(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

TEST(ClassGlance, ReadsWhatListingNeeds)
{
    const std::string bytes = test::writeClass({0x0021, "p/Outer$Inner", "p/Base", {"java/lang/Runnable", "p/I"},
                                                {{0x0001, "run", "()V", {}}, {0x0009, "grüße", "()V", {}},
                                                 {0x0002, "hidden", "()V", {}}}});
    std::vector<std::pair<std::uint16_t, std::string>> methods;
    const ClassGlance glance = glanceAtClassFile(bytesOf(bytes), [&](std::uint16_t flags, std::string_view name) {
        methods.emplace_back(flags, std::string(name));
    });
    EXPECT_EQ(glance.flags, 0x0021);
    EXPECT_EQ(glance.name, "p/Outer$Inner");
    EXPECT_EQ(glance.superName, "p/Base");
    EXPECT_EQ(glance.interfaces, (std::vector<std::string>{"java/lang/Runnable", "p/I"}));
    EXPECT_FALSE(glance.nesting);
    EXPECT_EQ(methods, (std::vector<std::pair<std::uint16_t, std::string>>{
                           {0x0001, "run"}, {0x0009, "grüße"}, {0x0002, "hidden"}}));
}

// Every cut of a class file is refused with a FormatError, never read past its end.
TEST(ClassGlance, EveryTruncationIsAFormatError)
{
    const std::string bytes = test::writeClass({0x0021, "p/C", "java/lang/Object", {"p/I"},
                                                {{0x0001, "m", "(I)V", {"java/io/IOException"}}}});
    ASSERT_NO_THROW(glanceAtClassFile(bytesOf(bytes)));
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(glanceAtClassFile(bytesOf(bytes.substr(0, size))), FormatError) << size;
}

TEST(ClassGlance, RefusesWhatItCannotRead)
{
    std::string badMagic = test::writeClass({0x0021, "p/C"});
    badMagic[0] = 'X';
    EXPECT_THROW(glanceAtClassFile(bytesOf(badMagic)), FormatError);
    // The first constant's tag, right after the magic, the version and the count.
    std::string unknownTag = test::writeClass({0x0021, "p/C"});
    unknownTag[10] = 99;
    EXPECT_THROW(glanceAtClassFile(bytesOf(unknownTag)), FormatError);
}

}  // namespace
}  // namespace qv
