// The command-line tool on hostile input, as whole processes: hierarchies far deeper or
// wider than real ones, names of tens of thousands of characters, libraries that are no
// libraries, class names that would leave the documentation root. Each case gives its
// exit status and its line; the test's timeout bounds the time of the whole table.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "class_writer.h"
#include "hostile_libraries.h"
#include "image_builder.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Builds "a.a.a..." of the largest odd length not above length: 32767 gives exactly 32767
// characters, while 120 * 1024 gives 122879.
std::string dottedName(std::size_t length)
{
    std::string name = "a";
    while (name.size() + 2 <= length)
        name += ".a";
    return name;
}

// Builds every input once for the whole table: the jars, a runtime image, a JAVA_HOME whose
// lib/modules is a FIFO, and two doc pages, one inside docs/root and one beside it that
// "../outside/Secret" would reach.
struct Inputs {
    test::TempDir dir;
    Inputs()
    {
        test::writeClassChainJar(dir / "chain.jar", 3000, 1);
        test::writeClassChainJar(dir / "chain-900.jar", 900, 20000);
        test::writeWideInterfacesJar(dir / "wide.jar", 10000, 10);
        test::ImageBuilder image;  // a runtime image without java.lang.Object
        // The image holds java/lang/A but no java/lang/Object, so resolving A's superclass fails.
        image.addClass("java.base", "java/lang/A", test::writeClass({0x21, "java/lang/A", "java/lang/Object", {}, {}}));
        dir.write("no-object/lib/modules", image.build());
        fs::create_directories(dir / "fifo-home/lib");
        ::mkfifo((dir / "fifo-home/lib/modules").c_str(), 0600);
        dir.write("docs/root/p/C.html", "<H2>Method Detail</H2>\npublic void <B>m</B>()\n<DD>inside\n<HR>\n");
        dir.write("docs/outside/Secret.html", "<H2>Method Detail</H2>\npublic void <B>m</B>()\n<DD>secret\n<HR>\n");
    }
    std::string path(const char* name) const { return (dir / name).string(); }
};

// args and line are functions because the paths they contain exist only once Inputs has made its
// temporary directory.
struct CliCase {
    const char* label;
    // When the first argument is an absolute path, the loop runs it as the program; this is how
    // /usr/bin/env sets JAVA_HOME for the tool.
    std::function<std::vector<std::string>(const Inputs&)> args;  // after the program, unless they start with one
    int status;
    std::function<std::string(const Inputs&)> line;  // the last line of standard error, or of output when none
};

// Uses stderr unless it is empty and drops one trailing newline; e.g. "a\nb\n": end = 3,
// rfind('\n', 2) = 1, so the line is "b". Empty text gives "".
std::string lastLine(const test::ProcessResult& run)
{
    const std::string& text = run.err.empty() ? run.out : run.err;
    const std::size_t end = text.ends_with('\n') ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(HostileCli, EachCaseGivesItsStatusAndLine)
{
    const Inputs in;
    // Shared by the two chain cases that overflow the member limit.
    const std::string tooMany = "quorvane-cli: This class has too many members to show: more than 350 of them come from one class";
    const CliCase cases[] = {
        {"a chain within the depth limit",
         [](const Inputs& i) { return std::vector<std::string>{"signatures", "--class-path", i.path("chain.jar"), "h.C999"}; },
         0, [](const Inputs&) { return "public final void java.lang.Object.wait(long,int) throws java.lang.InterruptedException"; }},
        {"the same chain looked up further in steps of 999",
         [](const Inputs& i) {
             // h.C999 succeeds, but the later names lie deeper than the depth limit, so the run
             // ends with status 2 and the error for the level past the limit.
             return std::vector<std::string>{"signatures", "--class-path", i.path("chain.jar"), "h.C999", "h.C1998", "h.C2997"};
         },
         2,
         [](const Inputs& i) {
             return "quorvane-cli: " + i.path("chain.jar") + ": h/C1000.class: supertypes nested more than 1000 levels deep";
         }},
        {"a 900-deep chain of 20,000 methods at its top and root",
         [](const Inputs& i) { return std::vector<std::string>{"members", "--class-path", i.path("chain-900.jar"), "h.C899"}; },
         3, [&](const Inputs&) { return tooMany; }},
        {"10,000 interfaces of the same methods",
         [](const Inputs& i) { return std::vector<std::string>{"members", "--class-path", i.path("wide.jar"), "h.Wide"}; },
         3, [](const Inputs&) { return "quorvane-cli: This class has too many members to show: more than 35000 of them"; }},
        {"a dotted name of 32,767 characters",
         [](const Inputs&) { return std::vector<std::string>{"signatures", dottedName(32767)}; },
         1, [](const Inputs&) { return "Class not found : " + dottedName(32767); }},
        {"a name longer than any class file holds",
         [](const Inputs&) { return std::vector<std::string>{"signatures", std::string(70000, 'x')}; },
         1, [](const Inputs&) { return "quorvane-cli: a class name is at most 65535 bytes long"; }},
        {"a runtime image without java.lang.Object",
         [](const Inputs& i) {
             return std::vector<std::string>{"signatures", "--class-path", i.path("no-object/lib/modules"), "java.lang.String"};
         },
         2,
         [](const Inputs& i) {
             return "quorvane-cli: " + i.path("no-object/lib/modules") +
                    ": java/lang/Object.class: not found; a class library without java.lang.Object is broken";
         }},
        {"a JDK whose lib/modules is a named pipe",
         [](const Inputs& i) {
             return std::vector<std::string>{"/usr/bin/env", "JAVA_HOME=" + i.path("fifo-home"), QV_CLI_PATH, "signatures",
                                             "java.lang.String"};
         },
         2,
         [](const Inputs& i) {
             return "quorvane-cli: " + i.path("fifo-home/lib/modules") +
                    ": a named pipe, not a Java class library file (from JAVA_HOME)";
         }},
        {"a class name that leads out of the documentation root",
         [](const Inputs& i) {
             return std::vector<std::string>{"doc", "--docpath", i.path("docs/root"), "../outside/Secret", "m", "0"};
         },
         1, [](const Inputs&) { return "quorvane-cli doc: \"../outside/Secret\" names no page"; }},
        {"a dotted class name of 120 KB for a page",
         [](const Inputs& i) {
             return std::vector<std::string>{"doc", "--docpath", i.path("docs/root"), dottedName(120 * 1024), "m", "0"};
         },
         1, [](const Inputs&) { return "quorvane-cli doc: \"" + dottedName(120 * 1024) + "\" names no page"; }},
        {"the page inside the root still reads",
         [](const Inputs& i) { return std::vector<std::string>{"doc", "--docpath", i.path("docs/root"), "p.C", "m", "0"}; },
         0, [](const Inputs&) { return "   inside"; }},
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = c.args(in);
        std::string program = QV_CLI_PATH;
        // Only an absolute path is taken as a program; any other first argument goes to the tool.
        if (args.front().starts_with('/')) {
            program = args.front();
            args.erase(args.begin());
        }
        const auto run = test::runProcess(program, args);
        EXPECT_EQ(run.exitStatus, c.status);
        const std::string line = lastLine(run);
        const std::string expected = c.line(in);
        // Output is cut to 300 characters because the expected lines can be tens of kilobytes
        // long.
        EXPECT_TRUE(line == expected) << "got:      " << line.substr(0, 300) << "\nexpected: " << expected.substr(0, 300);
    }
}

}  // namespace
}  // namespace qv
