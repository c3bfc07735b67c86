// The seam's files in a folder whose name has a space and non-ASCII characters: reading,
// mapping, the replacement of a file, and the readers above them.

#include <gtest/gtest.h>

#include <fstream>

#include "class_writer.h"
#include "classlib/class_library.h"
#include "config/config_file.h"
#include "docs/page_reader.h"
#include "platform/file_replace.h"
#include "platform/process_environment.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// "Jåva dökumente ☕"
const std::string kFolderName = "J\xC3\xA5va d\xC3\xB6kumente \xE2\x98\x95";

class SeamFiles : public testing::Test {
protected:
    // Members are built in declaration order, so dir_ must stay declared above folder_ for
    // dir_.path() to be valid here.
    SeamFiles() : folder_(dir_.path() / pathFromUtf8(kFolderName)) { fs::create_directories(folder_); }

    fs::path write(const std::string& utf8Name, const std::string& bytes) const
    {
        // The name goes through pathFromUtf8 so that non-ASCII bytes reach the file system as
        // those characters.
        const auto file = folder_ / pathFromUtf8(utf8Name);
        // Creating the parents lets names such as "api/p/Page.html" place files in subfolders.
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the path is returned.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    test::TempDir dir_;
    fs::path folder_;
};

TEST_F(SeamFiles, ReadAFile)
{
    const auto file = write("\xC3\xBC" "ber.bin", "0123456789");
    std::error_code error;
    auto opened = ReadOnlyFile::open(file, error);
    ASSERT_TRUE(opened) << error.message();
    EXPECT_EQ(opened->size(), 10u);
    std::uint8_t bytes[4] = {};
    // Offset 6 with a 4-byte buffer covers bytes 6 to 9 of the 10, which are "6789".
    ASSERT_TRUE(opened->readFullyAt(6, bytes));
    EXPECT_EQ(std::string(bytes, bytes + 4), "6789");
    // Offset 8 plus 4 bytes reaches 12, past the size of 10, so a short read counts as failure.
    EXPECT_FALSE(opened->readFullyAt(8, bytes));  // past the end

    // A directory and a missing path must fail with different error codes.
    EXPECT_FALSE(ReadOnlyFile::open(folder_, error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_FALSE(ReadOnlyFile::open(folder_ / "missing", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(SeamFiles, ReplaceAFileAndKeepItWhenTheReplacementFails)
{
    const auto file = folder_ / pathFromUtf8("Quorvane.cfg");
    ASSERT_TRUE(replaceFileContent(file, "first"));
    // The longer second text checks that the file is written through by the second call.
    ASSERT_TRUE(replaceFileContent(file, "second, longer"));
    EXPECT_EQ(test::readBytes(file), "second, longer");

    // The test occupies the ".tmp" sibling name with a directory and expects that no content of
    // the first file is lost.
    fs::create_directory(folder_ / pathFromUtf8("Quorvane.cfg.tmp"));  // the new content cannot go there
    EXPECT_FALSE(replaceFileContent(file, "third"));
    EXPECT_EQ(test::readBytes(file), "second, longer");
}

TEST_F(SeamFiles, ConfigAndPageInTheFolder)
{
    const auto config = folder_ / pathFromUtf8("Quorvane.cfg");
    // The root holds the non-ASCII folder with a forward slash, and it must be read back byte for
    // byte.
    const std::string root = utf8Of(folder_) + "/api";
    ASSERT_TRUE(writeConfigFile(config, root));
    const auto read = readConfigFile(config);
    EXPECT_EQ(read.status, ConfigStatus::Read);
    EXPECT_EQ(read.root, root);

    // A CRLF line and an LF line: the reader must strip both kinds of line end.
    write("api/p/Page.html", "<html>\r\nline two\n");
    auto reader = PageReader::open(root + "/p/Page.html");
    ASSERT_TRUE(reader);
    std::string line;
    ASSERT_EQ(reader->next(line), PageReader::Status::Line);
    EXPECT_EQ(line, "<html>");
    ASSERT_EQ(reader->next(line), PageReader::Status::Line);
    EXPECT_EQ(line, "line two");
}

TEST_F(SeamFiles, ClassesFromAListOfAFolderAndAJar)
{
    const auto classNamed = [](const char* name) {
        test::ClassDraft draft;
        draft.name = name;
        return test::writeClass(draft);
    };
    write("classes/a/Here.class", classNamed("a/Here"));
    // The jar name holds a space, and the jar's one entry holds the second class.
    test::writeZip(folder_ / pathFromUtf8("lib s.jar"), {{"b/There.class", classNamed("b/There"), true}});
    const std::string sep(1, kPathListSeparator);
    // Given the JDK's own library, so that a look-up never reaches for the machine's.
    const std::string list = utf8Of(folder_ / pathFromUtf8("classes")) + sep + utf8Of(folder_ / pathFromUtf8("lib s.jar")) +
                             sep + QV_JAVA_HOME;
    // The list mixes a folder, a jar and the JDK home, joined by the platform's separator.
    const auto library = openClassPath(list);
    EXPECT_EQ(library->forName("a.Here")->getName(), "a.Here");
    EXPECT_EQ(library->forName("b.There")->getName(), "b.There");
    EXPECT_EQ(library->forName("java.lang.String")->getName(), "java.lang.String");
}

}  // namespace
}  // namespace qv
