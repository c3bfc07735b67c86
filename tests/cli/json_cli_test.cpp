// --format json: each command's document parses, and its fields say what the text output
// says for the same query.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "support/members_output.h"
#include "support/run_process.h"
#include "support/text_lines.h"

namespace qv {
namespace {

using test::linesOf;

using test::ProcessResult;
using nlohmann::json;

// Runs the CLI binary at QV_CLI_PATH as a whole process; every test here makes one text run and
// one json run of the same query and compares them.
ProcessResult cli(const std::vector<std::string>& args) { return test::runProcess(QV_CLI_PATH, args); }

// The comma count doc takes: the commas after the entry's first "(", at most 6.
int commasOf(const std::string& entry)
{
    const std::size_t paren = entry.find('(');
    // Counting starts at the "(" itself, so any comma before it is ignored, and an entry without
    // "(" counts 0. For example "indexOf  int indexOf(String,int)" gives 1, and eight commas would
    // still give 6.
    const auto commas = paren == std::string::npos ? 0 : std::count(entry.begin() + paren, entry.end(), ',');
    return static_cast<int>(std::min<long>(commas, 6));
}

TEST(CliJson, MembersSaysWhatTheTextSays)
{
    // Two queries: a single class, whose output has no block headers, and a search over three
    // names, one of them absent, which covers the "# NAME" headers and the not-found block.
    for (const std::vector<std::string> query : {std::vector<std::string>{"java.lang.String"},
                                                 {"--search", "Object", "java.util.HashMap", "java.util.Nothing"}}) {
        std::vector<std::string> args{"members"};
        args.insert(args.end(), query.begin(), query.end());
        const ProcessResult text = cli(args);
        // The format flag goes right after the command name, and only after the text run, so both
        // runs get the same remaining arguments.
        args.insert(args.begin() + 1, {"--format", "json"});
        const ProcessResult asJson = cli(args);
        // The absent class in the second query must give the same exit status in both formats.
        EXPECT_EQ(asJson.exitStatus, text.exitStatus);
        const json document = json::parse(asJson.out);
        // The text again, from the document: its G and E lines, a "# NAME" line per block
        // when there are several, "Class not found : NAME" for a class that is not there.
        std::string rebuilt;
        // at() throws on a missing key, so a field dropped from the document fails the test
        // instead of rebuilding to an empty string.
        const auto& classes = document.at("classes");
        for (const auto& block : classes) {
            // A header line is written only when the document holds more than one block, matching
            // the text output of a single-class query.
            if (classes.size() > 1)
                rebuilt += "# " + block.at("query").get<std::string>() + "\n";
            if (!block.at("found").get<bool>()) {
                rebuilt += "Class not found : " + block.at("name").get<std::string>() + "\n";
                continue;
            }
            // A group line ends in "\t*" only for the group flagged initial.
            for (const auto& group : block.at("groups")) {
                rebuilt += "G\t" + std::to_string(group.at("index").get<int>()) + "\t" + group.at("label").get<std::string>() +
                           (group.at("initial").get<bool>() ? "\t*" : "") + "\n";
                for (const auto& entry : group.at("entries")) {
                    const std::string shown = entry.at("entry");
                    rebuilt += "E\t" + std::to_string(entry.at("index").get<int>()) + "\t" + shown + "\n";
                    // The member name is the entry up to its first blank; the padding blanks after
                    // short names come after that point.
                    EXPECT_EQ(entry.at("member").get<std::string>(), shown.substr(0, shown.find(' ')));
                    EXPECT_EQ(entry.at("commas").get<int>(), commasOf(shown)) << shown;
                    // The signature is reflection's text, qualified; stripped, it ends as the entry does.
                    const std::string signature = entry.at("signature"), stripped = entry.at("stripped");
                    // If stripped has no blank, find gives npos and npos + 1 wraps to 0, so the
                    // whole stripped text must then end the entry.
                    EXPECT_TRUE(shown.ends_with(stripped.substr(stripped.find(' ') + 1))) << shown << " / " << stripped;
                    EXPECT_NE(signature.find("java."), std::string::npos) << signature;
                }
            }
        }
        // The comparison is byte for byte, so the document must list blocks, groups and entries in
        // the same order as the text.
        EXPECT_EQ(rebuilt, text.out);
    }
}

TEST(CliJson, FindAndClassesSayWhatTheTextSays)
{
    const ProcessResult found = cli({"find", "--in", "java.util", "computeIf*"});
    // The json run puts the format flag between the options and the pattern; the text run is the
    // same command without it.
    const json findDocument = json::parse(cli({"find", "--in", "java.util", "--format", "json", "computeIf*"}).out);
    std::string rebuilt;
    for (const auto& match : findDocument.at("matches"))
        rebuilt += match.at("class").get<std::string>() + "\t" + match.at("entry").get<std::string>() + "\n";
    EXPECT_EQ(rebuilt, found.out);
    EXPECT_EQ(findDocument.at("pattern"), "computeIf*");
    EXPECT_EQ(findDocument.at("in"), "java.util");
    // skipped must be an empty array or object for this query.
    EXPECT_TRUE(findDocument.at("skipped").empty());

    // Every listed class is checked to have exactly this package, so classes of a subpackage must
    // not appear in the listing.
    const ProcessResult listed = cli({"classes", "java.util.concurrent."});
    const json classesDocument = json::parse(cli({"classes", "--format", "json", "java.util.concurrent."}).out);
    rebuilt.clear();
    for (const auto& cls : classesDocument.at("classes")) {
        rebuilt += cls.at("name").get<std::string>() + "\n";
        EXPECT_EQ(cls.at("package"), "java.util.concurrent");
    }
    EXPECT_EQ(rebuilt, listed.out);
    // at(0) throws if the listing is empty, so an empty result fails here as well.
    const auto& first = classesDocument.at("classes").at(0);
    EXPECT_EQ(first.at("name"), "java.util.concurrent.AbstractExecutorService");
    // A nested class: written as source writes it, and as its binary name.
    for (const auto& cls : classesDocument.at("classes"))
        if (cls.at("name") == "java.util.concurrent.ConcurrentHashMap.KeySetView")
            EXPECT_EQ(cls.at("binaryName"), "java.util.concurrent.ConcurrentHashMap$KeySetView");
}

TEST(CliJson, ResolveAndDoc)
{
    const json resolved = json::parse(cli({"resolve", "--all", "--format", "json", "Entry"}).out);
    const std::vector<std::string> text = linesOf(cli({"resolve", "--all", "Entry"}).out);
    // The text output's first line is the resolved name, and every later line is one of the
    // document's others, in order.
    EXPECT_EQ(resolved.at("name"), text.front());
    EXPECT_EQ(resolved.at("found"), true);
    EXPECT_EQ(resolved.at("others").get<std::vector<std::string>>(), std::vector<std::string>(text.begin() + 1, text.end()));
    // Without --all, an unresolvable name must still give exit status 1 and a document saying
    // found false.
    const ProcessResult missing = cli({"resolve", "--format", "json", "Entyr"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(json::parse(missing.out).at("found"), false);

    // From the JDK's HTML pages, and from its src.zip when no root is given.
    const std::string docs = "/usr/share/doc/openjdk-17-jre-headless/api";
    // One doc lookup: the extra root arguments, the expected source kind, the end of its path, and
    // the end of the entry inside it.
    struct Case {
        std::vector<std::string> root;
        std::string kind;
        std::string pathEnd;
        std::string entryEnd;
    };
    // The page case expects an empty entry end, which ends_with always accepts. The source case
    // passes an empty --docpath, so the lookup falls back to src.zip.
    const Case cases[] = {{{"--docpath", docs}, "page", "/java/lang/String.html", ""},
                          {{"--docpath", ""}, "source", "src.zip", "java/lang/String.java"}};
    for (const Case& c : cases) {
        // The trailing "1" matches the one comma of "int indexOf(String,int)", and the document's
        // commas field must report it.
        std::vector<std::string> args{"doc", "--entry", "int indexOf(String,int)"};
        args.insert(args.end(), c.root.begin(), c.root.end());
        args.insert(args.end(), {"java.lang.String", "indexOf", "1"});
        const ProcessResult text = cli(args);
        // ASSERT ends the test when the text run fails, because the json checks compare against
        // its output.
        ASSERT_EQ(text.exitStatus, 0) << text.err;
        args.insert(args.begin() + 1, {"--format", "json"});
        const json document = json::parse(cli(args).out);
        // The document's text field must equal the full standard output of the text run.
        EXPECT_EQ(document.at("text"), text.out);
        EXPECT_EQ(document.at("found"), true);
        EXPECT_EQ(document.at("class"), "java.lang.String");
        EXPECT_EQ(document.at("commas"), 1);
        const auto& source = document.at("source");
        EXPECT_EQ(source.at("kind"), c.kind);
        EXPECT_TRUE(source.at("path").get<std::string>().ends_with(c.pathEnd)) << source;
        EXPECT_TRUE(source.at("entry").get<std::string>().ends_with(c.entryEnd)) << source;
    }

    // No text: the line standard error gives, and no source.
    const ProcessResult none =
        cli({"doc", "--format", "json", "--docpath", docs, "java.lang.String", "noSuchMember", "0"});
    EXPECT_EQ(none.exitStatus, 1);
    const json noneDocument = json::parse(none.out);
    EXPECT_EQ(noneDocument.at("found"), false);
    // With no text found, source must be json null rather than an empty object.
    EXPECT_TRUE(noneDocument.at("source").is_null());
    // The error field is the stderr line without its command prefix and newline.
    EXPECT_EQ("quorvane-cli doc: " + noneDocument.at("error").get<std::string>() + "\n", none.err);
}

}  // namespace
}  // namespace qv
