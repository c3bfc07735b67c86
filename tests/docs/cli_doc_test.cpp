// quorvane-cli doc, run as a whole process.

#include <gtest/gtest.h>

#include "class_writer.h"
#include "docs/member_doc.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

using test::ProcessResult;
using test::TempDir;

// The expected output for each successful run of UpperCaseTags size 0 is what extractMemberDoc
// returns in this process for the same page, member and comma count. The command-line program must
// therefore print the library's text byte for byte.
const std::string kPages = QV_DOC_PAGES_DIR;
const std::string kExample = extractMemberDoc(kPages, "UpperCaseTags", "size", 0);

// What the line says of the sources looked at after no page was found: `trees`, the
// root's; these classes are in no library, which would add its sources.
std::string noSourceIn(const std::string& className, const std::vector<std::string>& trees)
{
    // With no tree there is no clause at all, as when no documentation root was found, so the
    // message ends straight after its reason.
    if (trees.empty())
        return "";
    std::string line = "; no source of " + className + " in ";
    for (std::size_t i = 0; i < trees.size(); ++i)
        (line += i == 0 ? "" : ", ") += trees[i];
    return line;
}

// Runs the built program's doc command with `args` after it. The working directory matters to the
// tests that read the configuration file from it.
ProcessResult doc(std::vector<std::string> args, const std::filesystem::path& workingDirectory = {})
{
    args.insert(args.begin(), "doc");
    return test::runProcess(QV_CLI_PATH, args, workingDirectory);
}

TEST(CliDoc, PrintsExactlyTheTextAndSucceeds)
{
    // Without a text to expect, an empty output from the program would pass unnoticed.
    ASSERT_FALSE(kExample.empty());
    // The three positional arguments are the page's class, the member and the comma count of its
    // parameters.
    const ProcessResult run = doc({"--docpath", kPages, "UpperCaseTags", "size", "0"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kExample);
    EXPECT_EQ(run.err, "");
}

TEST(CliDoc, EntryTellsSameCountOverloadsApart)
{
    // These pages hold p.Sample with valueOf(boolean) before valueOf(int), two overloads with no
    // comma each.
    const std::string root = kPages + "/generations/gen-17";
    // The entry is written as the member list writes it, result type included, and picks the int
    // overload.
    const ProcessResult withEntry = doc({"--docpath", root, "--entry", "static String valueOf(int)", "p.Sample", "valueOf", "0"});
    EXPECT_EQ(withEntry.exitStatus, 0);
    EXPECT_TRUE(withEntry.out.starts_with("   public static String valueOf(int i)\n")) << withEntry.out;
    // As `members` prints it, the padded name in front.
    const ProcessResult padded =
        doc({"--docpath", root, "--entry", "valueOf             static String valueOf(int)", "p.Sample", "valueOf", "0"});
    EXPECT_EQ(padded.out, withEntry.out);
    // Without the entry, the first overload of the count.
    const ProcessResult withoutEntry = doc({"--docpath", root, "p.Sample", "valueOf", "0"});
    EXPECT_TRUE(withoutEntry.out.starts_with("   public static String valueOf(boolean b)\n")) << withoutEntry.out;
}

// An empty text fails with one line saying why: no entry on the page, or no page.
TEST(CliDoc, EmptyTextFailsAndSaysWhy)
{
    // A directory named like the page makes the page exist yet fail to read, which gives the "is a
    // directory" case.
    TempDir unreadable;
    std::filesystem::create_directories(unreadable.path() / "p.A.html");
    const struct {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{"--docpath", kPages, "UpperCaseTags", "size", "1"},
         "no entry for size with 1 comma on " + kPages + "/UpperCaseTags.html"},
        {{"--docpath", kPages, "NoSuchPage", "size", "0"},
         "no page for NoSuchPage: looked for " + kPages + "/NoSuchPage.html and the layouts of later javadoc under " +
             kPages + noSourceIn("NoSuchPage", {kPages})},
        {{"--docpath", kPages, "p.Q", "size", "0"},
         "no page for p.Q: looked for " + kPages + "/p.Q.html, " + kPages + "/p/Q.html and the layouts of later "
         "javadoc under " + kPages + noSourceIn("p.Q", {kPages})},
        {{"--docpath", kPages, "../UpperCaseTags", "size", "0"}, "\"../UpperCaseTags\" names no page"},
        // A page that is there but cannot be read is not "no page".
        {{"--docpath", unreadable.path().string(), "p.A", "f", "0"},
         "cannot read " + (unreadable.path() / "p.A.html").string() + ": is a directory" +
             noSourceIn("p.A", {unreadable.path().string()})},
    };
    for (const auto& c : cases) {
        const ProcessResult run = doc(c.args);
        // Exit status 1 marks a failed lookup, apart from the 64 of usage errors. Standard output
        // stays empty and the reason is one line on standard error; each case names its class
        // third, after --docpath and its root.
        EXPECT_EQ(run.exitStatus, 1) << c.args[2];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvane-cli doc: " + c.why + "\n");
    }
}

TEST(CliDoc, GroupLabelNamesThePage)
{
    // The group label, trimmed of its blanks, names the page and wins over the class argument
    // NoSuchPage. The second run has the options in the other order, and there the label
    // NoSuchPage makes an existing class fail.
    const ProcessResult run = doc({"--docpath", kPages, "--group", "  UpperCaseTags ", "NoSuchPage", "size", "0"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kExample);
    const ProcessResult other = doc({"--group", "NoSuchPage", "--docpath", kPages, "UpperCaseTags", "size", "0"});
    EXPECT_EQ(other.exitStatus, 1);
    EXPECT_EQ(other.out, "");
}

TEST(CliDoc, TheConstructorsLabelNamesTheClassesOwnPage)
{
    const std::string root = kPages + "/generations/gen-17";
    // The label Constructors is no page name, so the class's own page p.Sample is used.
    const ProcessResult run = doc({"--docpath", root, "--group", "Constructors", "p.Sample", "Sample", "0"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("   public Sample()\n")) << run.out;
}

// An entry given otherwise than the list gives it (here without its result type) gets
// the list's entries of that name, as `members` prints them.
TEST(CliDoc, AnEntryTheListDoesNotHoldGetsTheEntriesOfThatName)
{
    // An entry without its result type is not in the JDK's member list, so the run fails and lists
    // every entry named indexOf as the member list prints them.
    const ProcessResult run = doc({"--docpath", QV_JDK_API_DOCS, "--entry", "indexOf(String)", "java.lang.String", "indexOf", "0"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvane-cli doc: no entry \"indexOf(String)\" for indexOf; the entries of that name are:\n"
                       "G\t1\tjava.lang.String\n"
                       "E\t29\tindexOf             int indexOf(int)\n"
                       "E\t30\tindexOf             int indexOf(String,int)\n"
                       "E\t31\tindexOf             int indexOf(int,int)\n"
                       "E\t32\tindexOf             int indexOf(String)\n");
    // The same entry with its result type is found.
    const ProcessResult listed = doc({"--docpath", QV_JDK_API_DOCS, "--entry", "int indexOf(String)", "java.lang.String", "indexOf", "0"});
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
}

TEST(CliDoc, RootComesFromTheConfigurationFileInTheWorkingDirectory)
{
    TempDir dir;
    // Only the first line names the root, and the carriage return before the line feed must not
    // become part of the path.
    dir.write("Quorvane.cfg", kPages + "\r\nsecond line");
    const ProcessResult run = doc({"UpperCaseTags", "size", "0"}, dir.path());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kExample) << "no console line before the text";
    EXPECT_EQ(run.err, "");

    // --docpath wins over the file.
    const ProcessResult given = doc({"--docpath", dir.path().string(), "UpperCaseTags", "size", "0"}, dir.path());
    // The temporary folder holds no UpperCaseTags page, so the failure shows the option replaced
    // the root the file names.
    EXPECT_EQ(given.exitStatus, 1);
}

TEST(CliDoc, WithoutAReadableConfigurationFileTheRootIsEmpty)
{
    // No file, an empty file and a directory in the file's place all leave the root empty. Each
    // gives the same message, with no source clause since no tree is known.
    TempDir missing;
    TempDir empty;
    empty.write("Quorvane.cfg", "");
    TempDir directory;
    std::filesystem::create_directory(directory / "Quorvane.cfg");
    for (const TempDir* dir : {&missing, &empty, &directory}) {
        const ProcessResult run = doc({"UpperCaseTags", "size", "0"}, dir->path());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvane-cli doc: no documentation root: give --docpath ROOT, or run where Quorvane.cfg "
                           "names one" + noSourceIn("UpperCaseTags", {}) + "\n");
    }
}

TEST(CliDoc, BadArgumentsAreUsageErrors)
{
    // Each list must be refused before any lookup: too few or too many positional arguments, and a
    // comma count that is no plain number or overflows. Also refused are an option without its
    // value, unknown options, and the counts 7 and -1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"UpperCaseTags", "size"},
          std::vector<std::string>{"UpperCaseTags", "size", "0", "extra"},
          std::vector<std::string>{"UpperCaseTags", "size", "x"}, std::vector<std::string>{"UpperCaseTags", "size", "1x"},
          std::vector<std::string>{"UpperCaseTags", "size", ""},
          std::vector<std::string>{"UpperCaseTags", "size", "99999999999999999999"},
          std::vector<std::string>{"--docpath"}, std::vector<std::string>{"UpperCaseTags", "size", "0", "--group"},
          std::vector<std::string>{"--verbose", "UpperCaseTags", "size", "0"},
          std::vector<std::string>{"UpperCaseTags", "size", "7"}, std::vector<std::string>{"UpperCaseTags", "size", "-1"},
          std::vector<std::string>{"--complete=yes", "UpperCaseTags", "size", "0"}}) {
        const ProcessResult run = doc(args);
        // 64 is the exit status for usage errors, and the usage text goes to standard error.
        EXPECT_EQ(run.exitStatus, 64) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: quorvane-cli doc"), std::string::npos) << run.err;
    }
}

TEST(CliDoc, DoubleDashEndsTheOptions)
{
    TempDir dir;
    // The page sits in a folder named --p, as the class --p.Sample maps to --p/Sample.html.
    dir.write("--p/Sample.html", "<H2>Constructor Detail</H2>\npublic void f()\ntext\n<HR>\n");
    // Without the double dash, --p.Sample would be read as an option.
    const ProcessResult run = doc({"--docpath", dir.path().string(), "--", "--p.Sample", "f", "0"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The output is the signature, an empty line and the text, each line indented by three blanks.
    EXPECT_EQ(run.out, "   public void f()\n\n   text\n");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Without a page, the sources beside the class's jar, and the JDK's own for its classes.
TEST(CliDoc, WithoutAPageTheSourcesOfTheClassesLibraryServe)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "libs");
    // A class jar with a jar of sources beside it, named with -sources; the class p.Tool has one
    // method, run(int).
    test::writeZip(dir / "libs/lib-1.0.jar",
                   {{"p/Tool.class", test::writeClass({0x21, "p/Tool", "java/lang/Object", {},
                                                       {{0x0001, "run", "(I)V", {}}}})}});
    test::writeZip(dir / "libs/lib-1.0-sources.jar",
                   {{"p/Tool.java", "package p;\n/** A tool. */\npublic class Tool {\n"
                                    "    /** Runs it.\n     * @param times how often */\n"
                                    "    public void run(int times) {}\n}\n"}});
    const std::string jar = (dir / "libs/lib-1.0.jar").string();
    // There is no --docpath and no configuration file in the working directory, so only the
    // sources beside the jar on the class path can serve.
    const ProcessResult run = doc({"--class-path", jar, "--entry", "void run(int)", "p.Tool", "run", "0"}, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The source comment and its @param tag come out as a page's text would, with the parameters
    // heading upper-cased.
    EXPECT_EQ(run.out, "   public void run(int times)\n\n   Runs it.\n   \n\n   PARAMETERS:\n   times - how often\n");

    // The JDK's classes: its src.zip, when it is installed.
    const ProcessResult jdk = doc({"--entry", "int indexOf(String,int)", "java.lang.String", "indexOf", "1"}, dir.path());
    // The JDK's sources may be absent, and then only the message about the missing root is
    // checked.
    if (jdk.exitStatus == 0)
        EXPECT_TRUE(jdk.out.starts_with("   public int indexOf(String str, int fromIndex)\n\n   Returns the index"))
            << jdk.out;
    else
        EXPECT_NE(jdk.err.find("no documentation root"), std::string::npos) << jdk.err;
}

}  // namespace
}  // namespace qv
