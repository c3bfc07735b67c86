// quorvane-cli resolve on the installed JDK: what the Search command leaves in the
// class-name field.

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace qv {
namespace {

// Exit status 0 when the name printed is a class of the library, 1 when it is not.
TEST(CliResolve, CompletesThroughThePageTable)
{
    struct Case {
        std::string typed;
        std::string printed;
        int status;
    };
    const Case cases[] = {
        {"String", "java.lang.String", 0},
        {"Map.Entry", "java.util.Map.Entry", 0},
        {"Entry", "java.util.Map.Entry", 0},  // no page is named Entry alone: a class of the library is
        {"Optional", "java.util.Optional", 0},
        {"Entyr", "Entyr", 1},
        {" String", " String", 1},  // blanks count
        {"JButton", "javax.swing.JButton", 0},  // javax stays: this JDK has no com.sun.java.swing
        {"java.util.Optional", "java.util.Optional", 0},  // no page of the table, but a class of the JDK
        {"java.util.Nothing", "java.util.Nothing", 1},
    };
    for (const Case& c : cases) {
        const test::ProcessResult run = test::runProcess(QV_CLI_PATH, {"resolve", c.typed});
        EXPECT_EQ(run.out, c.printed + "\n") << '"' << c.typed << '"';
        EXPECT_EQ(run.exitStatus, c.status) << '"' << c.typed << '"';
        EXPECT_EQ(run.err, "") << '"' << c.typed << '"';
    }
}

// --all: after the name, the other classes of the library the name stands for, in order.
TEST(CliResolve, AllListsEveryClassOfTheName)
{
    const test::ProcessResult entry = test::runProcess(QV_CLI_PATH, {"resolve", "--all", "Entry"});
    EXPECT_EQ(entry.exitStatus, 0);
    EXPECT_TRUE(entry.out.starts_with("java.util.Map.Entry\njava.security.KeyStore.Entry\n")) << entry.out;
    EXPECT_NE(entry.out.find("\njavax.swing.RowFilter.Entry\n"), std::string::npos) << entry.out;

    // A name of the table: its page first, then the library's other classes of the name.
    const test::ProcessResult list = test::runProcess(QV_CLI_PATH, {"resolve", "--all", "List"});
    EXPECT_EQ(list.out, "java.awt.List\njava.util.List\n");

    const test::ProcessResult none = test::runProcess(QV_CLI_PATH, {"resolve", "--all", "Entyr"});
    EXPECT_EQ(none.out, "Entyr\n");
    EXPECT_EQ(none.exitStatus, 1);
}

}  // namespace
}  // namespace qv
