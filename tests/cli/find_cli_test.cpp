// quorvane-cli find and classes: on the installed JDK against the JDK's own reflection
// (VisibleMembers.java), and on a class path of fixture classes and a broken jar.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/text_lines.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

using test::linesOf;

using test::ProcessResult;
using Lines = std::vector<std::string>;

// Runs the built tool with these arguments and returns its exit status and output.
ProcessResult cli(const std::vector<std::string>& args) { return test::runProcess(QV_CLI_PATH, args); }

// "CLASS<TAB>SIGNATURE" of each match of a find --format json document.
std::set<std::string> matchedSignatures(const std::string& json)
{
    // A set, so duplicates collapse and the order of matches does not matter; parse and at throw
    // on malformed JSON or a missing key, which fails the test.
    std::set<std::string> pairs;
    const nlohmann::json document = nlohmann::json::parse(json);
    for (const auto& match : document.at("matches"))
        pairs.insert(match.at("class").get<std::string>() + "\t" + match.at("signature").get<std::string>());
    return pairs;
}

// What the JDK's reflection answers: per pattern, its "CLASS<TAB>SIGNATURE" lines.
std::map<std::string, std::set<std::string>> reflectedMatches(const std::vector<std::string>& args,
                                                              const std::string& classPath = ".")
{
    // Runs VisibleMembers.java with the source-file launcher; ALL-SYSTEM resolves every system
    // module so its reflection sees the whole JDK.
    std::vector<std::string> command{"--add-modules", "ALL-SYSTEM", "-cp", classPath,
                                     QV_SOURCE_DIR "/tests/cli/VisibleMembers.java"};
    command.insert(command.end(), args.begin(), args.end());
    const ProcessResult run = test::runProcess(QV_JAVA, command);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::map<std::string, std::set<std::string>> sections;
    // A line "# PATTERN" starts that pattern's section; lines before any header are dropped
    // because current is still null.
    std::set<std::string>* current = nullptr;
    for (const std::string& line : linesOf(run.out)) {
        if (line.starts_with("# "))
            current = &sections[line.substr(2)];
        else if (current)
            current->insert(line);
    }
    return sections;
}

TEST(CliFind, CasesOnTheJdk)
{
    // firstLines is only a prefix check; lines adds an exact count when it is non-zero.
    struct Case {
        std::vector<std::string> args;
        Lines firstLines;  // the output starts with these
        std::size_t lines;  // 0: any number
        int status;
    };
    const Case cases[] = {
        {{"toUnmodifiableList"},
         {"java.util.stream.Collectors\ttoUnmodifiableList  static Collector toUnmodifiableList()"}, 1, 0},
        // Overloads, in the member list's order; a class of java.lang first.
        {{"indexOf", "--in", "java.lang"},
         {"java.lang.String\tindexOf             int indexOf(String)",
          "java.lang.String\tindexOf             int indexOf(String,int)",
          "java.lang.String\tindexOf             int indexOf(int,int)",
          "java.lang.String\tindexOf             int indexOf(int)",
          "java.lang.StringBuffer\tindexOf             synchronized int indexOf(String,int)"}, 0, 0},
        // Constructors go by their class's simple name; nested classes are written as in source.
        {{"SimpleEntry"},
         {"java.util.AbstractMap.SimpleEntry\tAbstractMap$SimpleEntry  AbstractMap$SimpleEntry(Map$Entry)",
          "java.util.AbstractMap.SimpleEntry\tAbstractMap$SimpleEntry  AbstractMap$SimpleEntry(Object,Object)"}, 2, 0},
        {{"toUnmodifiable*", "--in", "java.util.stream"},
         {"java.util.stream.Collectors\ttoUnmodifiableList  static Collector toUnmodifiableList()",
          "java.util.stream.Collectors\ttoUnmodifiableMap   static Collector toUnmodifiableMap(Function,Function)"}, 4, 0},
        {{"-i", "TOUNMODIFIABLELIST"},
         {"java.util.stream.Collectors\ttoUnmodifiableList  static Collector toUnmodifiableList()"}, 1, 0},
        // Inherited methods are listed where they are declared: StringBuilder's own length,
        // not AbstractStringBuilder's, which no one outside java.lang sees.
        {{"length", "--in", "java.lang"},
         {"java.lang.CharSequence\tlength              abstract int length()",
          "java.lang.String\tlength              int length()",
          "java.lang.StringBuffer\tlength              synchronized int length()",
          "java.lang.StringBuilder\tlength              int length()"}, 4, 0},
        {{"noSuchMethodAnywhere"}, {}, 0, 1},
        {{"toUnmodifiableList", "--in", "javax."}, {}, 0, 1},
    };
    // Each case runs "find" followed by its own arguments.
    for (const Case& c : cases) {
        std::vector<std::string> args{"find"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = cli(args);
        const Lines lines = linesOf(run.out);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_EQ(run.err, "");
        // Guards the prefix slice below, which would go out of range if the output were shorter.
        ASSERT_GE(lines.size(), c.firstLines.size()) << run.out;
        // Only the first lines are compared, so the order of overloads matters only for those
        // lines.
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + c.firstLines.size()), c.firstLines);
        if (c.lines > 0)
            EXPECT_EQ(lines.size(), c.lines) << run.out;
    }
}

// The same (class, member) pairs as the JDK's reflection gives by the rule of find, for a
// sample of names: unique, overloaded, everywhere (hashCode), constructors, a glob.
TEST(CliFind, MatchesTheJdksReflection)
{
    const std::vector<std::string> patterns{"toUnmodifiableList", "computeIfAbsent", "length",    "getValueAt",
                                            "valueOf",            "ArrayList",       "to*List", "hashCode"};
    std::vector<std::string> args{"find"};
    args.insert(args.end(), patterns.begin(), patterns.end());
    // One Java run answers every pattern and gives a section per pattern; the tool is then run
    // once per pattern.
    const auto reflected = reflectedMatches(args);
    for (const std::string& pattern : patterns) {
        const ProcessResult run = cli({"find", "--format", "json", pattern});
        ASSERT_EQ(run.exitStatus, 0) << pattern << ": " << run.err;
        // A missing section would mean the helper printed no header for that pattern.
        ASSERT_TRUE(reflected.contains(pattern)) << pattern;
        EXPECT_EQ(matchedSignatures(run.out), reflected.at(pattern)) << pattern;
    }
}

TEST(CliClasses, ListsWhatTheJdkLetsCodeUse)
{
    const ProcessResult jdk = test::runProcess(
        QV_JAVA, {"--add-modules", "ALL-SYSTEM", QV_SOURCE_DIR "/tests/cli/VisibleMembers.java", "classes"});
    ASSERT_EQ(jdk.exitStatus, 0) << jdk.err;
    const ProcessResult run = cli({"classes"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Lines listed = linesOf(run.out);
    const Lines expected = linesOf(jdk.out);
    // A lower bound only, so a nearly empty listing cannot pass by matching a nearly empty
    // reflection run.
    EXPECT_GT(listed.size(), 4000u);
    // Compared as sets: membership must agree, and only the first line's package is checked for
    // order.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), std::set<std::string>(expected.begin(), expected.end()));
    // Completion's order: java.lang first, then java.util.
    ASSERT_FALSE(listed.empty());
    EXPECT_TRUE(listed.front().starts_with("java.lang.")) << listed.front();
}

TEST(CliClasses, Patterns)
{
    struct Case {
        std::vector<std::string> args;
        Lines contains;
        Lines lacks;
        int status;
    };
    // Each case lists names that must appear and names that must not; status 1 means nothing
    // matched.
    const Case cases[] = {
        {{"java.util.concurrent."}, {"java.util.concurrent.ConcurrentHashMap", "java.util.concurrent.ConcurrentHashMap.KeySetView"},
         {"java.util.concurrent.atomic.AtomicLong", "java.util.ArrayList"}, 0},
        {{"java.util.Map."}, {"java.util.Map.Entry"}, {"java.util.Map", "java.util.HashMap"}, 0},
        {{"java.util.concurrent.Conc*"}, {"java.util.concurrent.ConcurrentMap"}, {"java.util.concurrent.Executor"}, 0},
        {{"*.Entry"}, {"java.util.Map.Entry", "java.security.KeyStore.Entry"}, {"java.util.Map"}, 0},
        {{"-i", "JAVA.UTIL.OPTIONAL"}, {"java.util.Optional"}, {"java.util.OptionalInt"}, 0},
        {{"java.util.Nothing"}, {}, {}, 1},
        // Not visible: package-private, or in a package java.base does not export.
        {{"java.lang.AbstractStringBuilder"}, {}, {}, 1},
        {{"jdk.internal.misc.*"}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"classes"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult run = cli(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        const Lines lines = linesOf(run.out);
        const std::set<std::string> listed(lines.begin(), lines.end());
        for (const std::string& name : c.contains)
            EXPECT_TRUE(listed.contains(name)) << name;
        for (const std::string& name : c.lacks)
            EXPECT_FALSE(listed.contains(name)) << name;
        // A run that matches nothing must print nothing on standard output.
        if (c.status != 0)
            EXPECT_EQ(run.out, "");
    }
}

// A class path of the fixture classes and a jar holding a broken class file.
class FindOnAClassPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read in binary mode, because the class bytes are copied unchanged into the jar below.
        std::ifstream greeter(QV_FIXTURES_DIR "/classes/fx/Greeter.class", std::ios::binary);
        ASSERT_TRUE(greeter) << "the fixture classes are built by the fixture_classes target";
        std::string bytes((std::istreambuf_iterator<char>(greeter)), std::istreambuf_iterator<char>());
        // The first entry is only a 9-byte start of a class file; the second is valid but stored
        // under a path that does not match its class name, so the jar gives two class files that
        // cannot be used.
        test::writeZip(jar_, {{"lib/Broken.class", "\xCA\xFE\xBA\xBE\x00\x00\x00\x3D\x00"},
                              {"lib/Greeter.class", bytes}});  // holds fx.Greeter, not lib.Greeter
    }
    // The fixture directory and the jar, separated by ':'.
    std::string classPath() const { return std::string(QV_FIXTURES_DIR "/classes:") + jar_.string(); }

    test::TempDir dir_;
    // Initialized from dir_, which works because members are initialized in declaration order and
    // dir_ is declared first.
    std::filesystem::path jar_ = dir_.path() / "broken.jar";
};

TEST_F(FindOnAClassPath, FixturesAgreeWithReflectionAndBrokenClassesAreSkipped)
{
    // A static method of a package-private superclass is listed at the public subclass;
    // the class files the jar cannot give are told on standard error, a line each.
    const ProcessResult run = cli({"find", "--class-path", classPath(), "--in", "fx", "shown*"});
    // Status 2 reports results together with skipped class files; each skipped file gets one
    // stderr line naming the jar.
    EXPECT_EQ(run.exitStatus, 2);
    const Lines errors = linesOf(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    for (const std::string& line : errors)
        EXPECT_TRUE(line.starts_with("quorvane-cli: skipped ") && line.find("broken.jar") != std::string::npos) << line;
    EXPECT_EQ(linesOf(run.out), (Lines{"fx.Visible\tshown               void shown()",
                                       "fx.Visible\tshownStatic         static void shownStatic()"}));

    const ProcessResult json = cli({"find", "--class-path", classPath(), "--in", "fx", "--format", "json", "*"});
    // The helper's find-in mode reflects over the fixture directory only; its lines are then
    // filtered to the fx package to match --in fx.
    const auto reflected = reflectedMatches({"find-in", QV_FIXTURES_DIR "/classes", "*"}, QV_FIXTURES_DIR "/classes");
    ASSERT_TRUE(reflected.contains("*"));
    std::set<std::string> expected;
    for (const std::string& line : reflected.at("*"))
        if (line.starts_with("fx."))
            expected.insert(line);
    EXPECT_EQ(matchedSignatures(json.out), expected);
    // The JSON form carries the two skipped class files in its "skipped" array rather than as
    // lines on stderr.
    EXPECT_EQ(nlohmann::json::parse(json.out).at("skipped").size(), 2u);
}

TEST(CliFind, BadArguments)
{
    // 100 * 1024 = 102400 bytes, the length the usage error must quote; status 64 marks a usage
    // error.
    const ProcessResult huge = cli({"find", std::string(100 * 1024, 'a')});
    EXPECT_EQ(huge.exitStatus, 64);
    EXPECT_EQ(huge.out, "");
    EXPECT_TRUE(linesOf(huge.err).front().starts_with("quorvane-cli find: PATTERN is 102400 bytes long")) << huge.err;
    EXPECT_EQ(cli({"find"}).exitStatus, 64);
    EXPECT_EQ(cli({"classes", std::string(100 * 1024, 'a')}).exitStatus, 64);
    const ProcessResult format = cli({"classes", "--format", "xml"});
    EXPECT_EQ(format.exitStatus, 64);
    EXPECT_EQ(format.err, "quorvane-cli: --format must be text or json, not \"xml\"\n");
}

}  // namespace
}  // namespace qv
