// quorvane-cli follows the conventions of command-line tools: help and version on
// standard output with status 0, usage errors with a status of their own, options as
// --option=value, and output that cannot be written as a failure. (A reader that stops
// early ends the program by SIGPIPE, quietly, where the signal is not ignored.)

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace qv {
namespace {

using test::ProcessResult;

struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;  // what standard output starts with
    std::string errStart;  // what standard error starts with ("" for nothing at all)
};

TEST(CliConventions, HelpVersionAndUsageErrors)
{
    std::vector<Case> cases = {
        {{"--help"}, 0, "usage: quorvane-cli signatures", ""},
        {{"-h"}, 0, "usage: quorvane-cli signatures", ""},
        {{"--version"}, 0, "quorvane-cli ", ""},
        {{}, 64, "", "usage: quorvane-cli signatures"},
        {{"bogus"}, 64, "", "quorvane-cli: unknown command \"bogus\""},
        {{"signatures"}, 64, "", "quorvane-cli signatures: expected NAME\nusage: quorvane-cli signatures"},
        {{"members", "--search"}, 64, "", "quorvane-cli members: --search needs a value"},
        {{"resolve", "A", "B"}, 64, "", "quorvane-cli resolve: expected one NAME"},
        {{"signatures", "--complete", "java.lang.String"}, 64, "", "quorvane-cli signatures: unknown option --complete"},
        {{"members", "--complete=yes", "String"}, 64, "", "quorvane-cli members: --complete takes no value"},
        {{"signatures", "--class-path=/no/such/folder", "java.lang.String"}, 64, "",
         "quorvane-cli: --class-path: /no/such/folder: no such file or directory"},
        {{"members", "--search=length", "java.lang.String"}, 0, "G\t0\tjava.lang.String\t*\nE\t0\tlength", ""},
        // Help answers wherever it stands, after an unknown option too.
        {{"doc", "--bogus", "-h"}, 0, "usage: quorvane-cli doc ", ""},
        {{"doc", "--class-path=/no/such/folder", "p.C", "m", "0"}, 64, "",
         "quorvane-cli: --class-path: /no/such/folder: no such file or directory"},
    };
    for (const char* command : {"signatures", "members", "doc", "resolve", "find", "classes"}) {
        const std::string usage = std::string("usage: quorvane-cli ") + command + " ";
        cases.push_back({{command, "--help"}, 0, usage, ""});
        cases.push_back({{command, "-h", "ignored", "arguments"}, 0, usage, ""});
        cases.push_back({{command, "--version"}, 0, "quorvane-cli ", ""});
    }
    for (const Case& c : cases) {
        const ProcessResult run = test::runProcess(QV_CLI_PATH, c.args);
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(run.exitStatus, c.status) << label << "\n" << run.err;
        EXPECT_TRUE(run.out.starts_with(c.outStart)) << label << "\n" << run.out.substr(0, 200);
        if (c.errStart.empty())
            EXPECT_EQ(run.err, "") << label;
        else
            EXPECT_TRUE(run.err.starts_with(c.errStart)) << label << "\n" << run.err;
    }
}

// A failed write is one line on standard error and status 74.
TEST(CliConventions, OutputThatCannotBeWrittenFails)
{
    const std::string cli = QV_CLI_PATH;
    for (const std::string command :
         {"signatures java.lang.String", "members java.lang.String", "resolve String", "--help", "find ''",
          "classes --format json"}) {
        const ProcessResult full = test::runProcess("/bin/sh", {"-c", cli + " " + command + " >/dev/full"});
        EXPECT_EQ(full.exitStatus, 74) << command;
        EXPECT_EQ(full.err, "quorvane-cli: cannot write the output\n") << command;
    }
    // A reader that stops early: the streamed list of every member ends quietly.
    const ProcessResult head = test::runProcess("/bin/sh", {"-c", cli + " find '' | head -n 3"});
    EXPECT_EQ(head.exitStatus, 0);
    EXPECT_EQ(std::count(head.out.begin(), head.out.end(), '\n'), 3);
    EXPECT_EQ(head.err, "");
}

}  // namespace
}  // namespace qv
