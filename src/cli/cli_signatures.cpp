// quorvane-cli signatures [--class-path LIST] NAME...
// Prints the signature texts of each class's public constructors, then of its public
// methods, one a line; with several names each block starts with "# NAME".

#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_library.h"
#include "cli/class_blocks.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"

namespace qv::cli {
namespace {

// The name and synopsis here also make this command's line in the tool's usage text, which is read
// through signaturesText.
constexpr CommandText kCommand{
    "signatures", "[--class-path LIST] NAME...",
    "The signature texts of each class's public constructors, then of its public methods\n"
    "(inherited ones included), one a line, as java.lang.reflect writes them. NAME is a\n"
    "binary name (java.util.Map$Entry) or its dotted form (java.util.Map.Entry).\n"
    "\n"
    "Output: with several names each block starts with a line \"# NAME\". A class that\n"
    "does not exist gives the line \"Class not found : NAME\".\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "\n"
    "Exit status: 0 done, 1 a class does not exist, 2 a broken library, 64 wrong arguments,\n"
    "74 the output could not be written.\n"};

}  // namespace

const CommandText& signaturesText() { return kCommand; }

int runSignatures(std::span<const std::string> args)
{
    // Only --class-path takes a value, and this command has no flags.
    const ParsedArgs parsed = parseArgs(args, {"--class-path"}, {});
    // When a value comes back, the arguments have already been answered, either with help or with
    // a usage problem, and that value is the exit status; the problem text is empty only when at
    // least one NAME was given.
    if (const auto answered = answerStandardArguments(kCommand, parsed, parsed.positional.empty() ? "expected NAME" : ""))
        return *answered;
    const auto library = openLibrary(parsed.value("--class-path"));
    // The first callback gives block `index` its name, which is the NAME as typed; the second
    // prints the class's signatures and returns 0 as that class's own outcome.
    return runClassBlocks(parsed.positional, *library,
                          {[&](std::size_t index) { return std::optional<std::string>(parsed.positional[index]); },
                           [](const ReflectedClass& found, std::size_t) {
                               // The constructors come first, then the methods, one per line with
                               // no separator between the two groups.
                               for (const std::string& text : signatureTexts(found))
                                   std::cout << text << '\n';
                               return 0;
                           }});
}

}  // namespace qv::cli
