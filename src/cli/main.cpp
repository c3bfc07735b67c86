// quorvane-cli: Quorvane's look-up, model and extraction from the command line.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "platform/process_environment.h"

namespace {

// One line per command, from what each tells of itself.
std::string usage()
{
    // The first command's line starts with "usage: "; the others start with seven spaces, which is
    // the length of that prefix, so the synopses line up.
    std::string text;
    for (const qv::cli::Subcommand& command : qv::cli::subcommands()) {
        text += text.empty() ? "usage: " : "       ";
        text += "quorvane-cli ";
        text += command.text.name;
        text += ' ';
        text += command.text.synopsis;
        text += '\n';
    }
    // --help and --version are not in the subcommand table, so their line is added by hand.
    text += "       quorvane-cli --help | --version\n";
    return text;
}

// This is printed only after usage() and only on --help, so the command list here repeats the
// table's order and not its texts.
constexpr std::string_view kHelp =
    "\n"
    "Quorvane's class look-up, member list and documentation extraction, without a window.\n"
    "\n"
    "Commands (each takes --help):\n"
    "  signatures  the signature texts of each class's public constructors and methods\n"
    "  members     the member groups and entries the window shows for each class\n"
    "  doc         one member's documentation text, as the window shows it\n"
    "  resolve     the class name the window's Search command looks up\n"
    "  find        the public methods and constructors of a name, in every class\n"
    "  classes     the classes of the library, or of a package\n"
    "\n"
    "A command's options may come anywhere after it, as --option VALUE or --option=VALUE;\n"
    "-- ends them.\n"
    "\n"
    "LIST is a class path: JDK homes, runtime images, jmods, jars, zips and directories,\n"
    "separated by ':' (';' on Windows). Without --class-path, CLASSPATH is used when set,\n"
    "else the JDK of JAVA_HOME, of the java on PATH, or /usr/lib/jvm/default-java.\n"
    "\n"
    "Exit status:\n"
    "  0   done\n"
    "  1   a class does not exist, doc found no text (a line on standard error says why),\n"
    "      or find or classes nothing that matches\n"
    "  2   the class library or a class file is broken (a line on standard error says how)\n"
    "  3   a class has more members than the window can show\n"
    "  64  the arguments are wrong\n"
    "  74  the output could not be written\n";

int runCommand(const std::vector<std::string>& args)
{
    // With no arguments at all, the usage text goes to standard error as a usage failure rather
    // than to standard output as help.
    if (args.empty()) {
        std::cerr << usage();
        return qv::cli::ExitStatus::kUsage;
    }
    const std::string& command = args.front();
    // The span points into `args`, which outlives the command's run call.
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    // Command names are matched before the help and version options, in table order; the first
    // exact match runs.
    for (const qv::cli::Subcommand& subcommand : qv::cli::subcommands())
        if (command == subcommand.text.name)
            return subcommand.run(rest);
    if (command == "-h" || command == "--help") {
        std::cout << usage() << kHelp;
        return 0;
    }
    if (command == "--version") {
        std::cout << qv::cli::versionLine() << '\n';
        return 0;
    }
    // The usage text follows the error so that the valid commands are listed.
    std::cerr << "quorvane-cli: unknown command \"" << command << "\"\n" << usage();
    return qv::cli::ExitStatus::kUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    // With C stdio unsynchronised, std::cout is buffered on its own, so the explicit flushes below
    // decide the order of output.
    std::ios::sync_with_stdio(false);
    qv::useByteExactStandardStreams();
    // An error that ends a command: its line after what the command wrote.
    const auto report = [](const std::exception& e, int status) {
        std::cout.flush();
        std::cerr << "quorvane-cli: " << e.what() << '\n';
        return status;
    };
    int status = 0;
    try {
        status = runCommand(qv::programArguments(argc, argv));
    } catch (const qv::cli::UsageError& e) {
        status = report(e, qv::cli::ExitStatus::kUsage);
    } catch (const std::exception& e) {
        status = report(e, qv::cli::ExitStatus::kBrokenLibrary);
    }
    // Output that could not be written (a full disk, a closed file) is a failure of its own.
    if (!std::cout.flush()) {
        std::cerr << "quorvane-cli: cannot write the output\n";
        return qv::cli::ExitStatus::kCannotWrite;
    }
    return status;
}
