// quorvane-cli resolve [--class-path LIST] [--all] NAME
// Prints what the window's Search command would leave in the class-name field for NAME:
// the name completed through the page table or the library, or NAME unchanged; with
// --all, the other classes of the library NAME may stand for after it.

#include <iostream>

#include "base/text_rules.h"
#include "cli/cli_args.h"
#include "cli/cli_json.h"
#include "cli/cli_library.h"
#include "cli/cli_resolution.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "completion/library_completion.h"

namespace qv::cli {
namespace {

constexpr CommandText kCommand{
    "resolve", "[--class-path LIST] [--all] [--format json] NAME",
    "Prints the class name the window's Search command looks up for NAME: a simple name\n"
    "completed through the table of the Java 2 v1.2 API pages (String gives\n"
    "java.lang.String); else, unless NAME is a class as typed or starts with a package\n"
    "of the library, the first public class of the library named NAME (Optional gives\n"
    "java.util.Optional, Entry and Map.Entry give java.util.Map.Entry); else NAME as\n"
    "typed. Of several classes of that name, the first is taken in this order: java.lang,\n"
    "java.util, java.io, java.nio.file, java.time, other java.* packages, javax.*, the\n"
    "rest; the shorter package name first within each, then by name. A page of the\n"
    "table whose class the library no longer has (Context: org.omg.CORBA.Context) gives\n"
    "way to the library's class of that name (javax.naming.Context).\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "  --all              after that name, every other class of the library named NAME,\n"
    "                     one per line, in the same order\n"
    "  --format json      one JSON document: {\"typed\", \"name\", \"found\", \"others\":\n"
    "                     [names...]} (others: with --all)\n"
    "\n"
    "Exit status: 0 the name printed is a class of the library, 1 it is not, 2 a broken\n"
    "library, 64 wrong arguments, 74 the output could not be written.\n"};

}  // namespace

const CommandText& resolveText() { return kCommand; }

int runResolve(std::span<const std::string> args)
{
    const ParsedArgs parsed = parseArgs(args, {"--class-path", "--format"}, {"--all"});
    if (const auto answered =
            answerStandardArguments(kCommand, parsed, parsed.positional.size() != 1 ? "expected one NAME" : ""))
        return *answered;
    const OutputFormat format = outputFormat(parsed);
    const auto library = openLibrary(parsed.value("--class-path"));
    const std::string& typed = parsed.positional.front();
    const SearchFieldText resolved = resolveName(typed, *library);
    std::vector<std::string> others;
    if (parsed.has("--all"))
        for (const NamedClass& other : libraryCompletions(*library, typed))
            if (other.name != resolved.text)
                others.push_back(other.name);
    if (format == OutputFormat::Text) {
        std::cout << resolved.text << '\n';
        for (const std::string& other : others)
            std::cout << other << '\n';
    }
    // The field's text is looked up as the window looks it up: trimmed. A broken library
    // goes on to main, which answers it as every command does.
    const std::string className(trim(resolved.text));
    bool found = false;
    try {
        found = !className.empty() && library->forName(className);
    } catch (const ClassNotFoundError&) {
    }
    if (format == OutputFormat::Json)
        writeJson({{"typed", typed}, {"name", resolved.text}, {"found", found}, {"others", others}});
    return found ? 0 : ExitStatus::kNotFound;
}

}  // namespace qv::cli
