// quorvane-cli resolve [--class-path LIST] NAME
// Prints what the window's Search command would leave in the class-name field for NAME:
// the name completed through the page table, or NAME unchanged.

#include <iostream>

#include "base/text_rules.h"
#include "cli/cli_args.h"
#include "cli/cli_library.h"
#include "cli/cli_resolution.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"

namespace qv::cli {
namespace {

constexpr CommandText kCommand{
    "resolve", "[--class-path LIST] NAME",
    "Prints the class name the window's Search command looks up for NAME: a simple name\n"
    "completed through the table of the Java 2 v1.2 API pages (String gives\n"
    "java.lang.String), anything else as it was typed.\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "\n"
    "Exit status: 0 the name printed is a class of the library, 1 it is not, 2 a broken\n"
    "library, 64 wrong arguments, 74 the output could not be written.\n"};

}  // namespace

const CommandText& resolveText() { return kCommand; }

int runResolve(std::span<const std::string> args)
{
    const ParsedArgs parsed = parseArgs(args, {"--class-path"}, {});
    if (const auto answered =
            answerStandardArguments(kCommand, parsed, parsed.positional.size() != 1 ? "expected one NAME" : ""))
        return *answered;
    const auto library = openLibrary(parsed.value("--class-path"));
    const SearchFieldText resolved = resolveName(parsed.positional.front(), *library);
    std::cout << resolved.text << '\n';
    // The field's text is looked up as the window looks it up: trimmed. A broken library
    // goes on to main, which answers it as every command does.
    const std::string className(trim(resolved.text));
    try {
        if (className.empty())
            return ExitStatus::kNotFound;
        library->forName(className);
        return 0;
    } catch (const ClassNotFoundError&) {
        return ExitStatus::kNotFound;
    }
}

}  // namespace qv::cli
