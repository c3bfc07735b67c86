// quorvane-cli find [--class-path LIST] [--in PACKAGE] [-i] [--format json] PATTERN
// The public methods and constructors whose names match PATTERN, across every class a
// user can see in the library: "CLASS<TAB>ENTRY" a line.

#include <functional>
#include <iostream>

#include "base/name_pattern.h"
#include "classlib/member_search.h"
#include "cli/cli_args.h"
#include "cli/cli_json.h"
#include "cli/cli_library.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "cli/visible_listing.h"
#include "model/sort_vector.h"
#include "model/string_compare.h"
#include "model/strip_qualifiers.h"
#include "model/member_model.h"

namespace qv::cli {
namespace {

// The name, synopsis and --help text for this subcommand; findText hands out this same constant.
constexpr CommandText kCommand{
    "find", "[--class-path LIST] [--in PACKAGE] [-i] [--format json] PATTERN",
    "The public methods and constructors whose names match PATTERN, in every class code\n"
    "outside the library may use (public, with public outer classes, in a package its\n"
    "module exports). PATTERN is a name, or a glob: \"*\" any run of characters, \"?\" one;\n"
    "an empty PATTERN matches every name. A constructor's name is its class's simple name.\n"
    "A method is listed once, at the class that declares it; when that class cannot be\n"
    "used from outside (a package-private superclass), at each class listed that\n"
    "inherits it. Classes come in the order completion prefers them (java.lang,\n"
    "java.util, java.io, java.nio.file, java.time, other java.*, javax.*, the rest); the\n"
    "members of a class in the order of its member list.\n"
    "\n"
    "Output: a line \"CLASS<TAB>ENTRY\" per member, CLASS as the class is written in source\n"
    "(java.util.Map.Entry), ENTRY as members prints it. A class file that cannot be read\n"
    "is told on standard error, a line each, and the search goes on.\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "  --in PACKAGE       only the classes of PACKAGE and its subpackages\n"
    "  -i, --ignore-case  case does not count\n"
    "  --format json      one JSON document: {\"pattern\", \"ignoreCase\", \"in\", \"matches\":\n"
    "                     [{\"class\", \"package\", \"entry\", \"member\", \"commas\",\n"
    "                     \"stripped\", \"signature\"}...], \"skipped\": [lines...]}\n"
    "\n"
    "Exit status: 0 found, 1 nothing matches, 2 a class file was skipped or the library is\n"
    "broken, 64 wrong arguments, 74 the output could not be written.\n"};

// The member texts in the order the member list gives them.
std::vector<std::string> inListOrder(std::vector<std::string> texts)
{
    // The texts are moved into a SortVector ordered by StringCompare, then copied out by index
    // into a plain vector. Reserving first means the copy never reallocates.
    SortVector sorted(std::make_unique<StringCompare>());
    for (std::string& text : texts)
        sorted.add(std::move(text));
    sorted.sort();
    std::vector<std::string> ordered;
    ordered.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        ordered.push_back(sorted.elementAt(i));
    return ordered;
}

}  // namespace

// Returns the namespace-level constant, so the reference stays valid for the whole run.
const CommandText& findText() { return kCommand; }

int runFind(std::span<const std::string> args)
{
    const ParsedArgs parsed = parseArgs(args, {"--class-path", "--in", "--format"}, {"-i", "--ignore-case"});
    // Exactly one positional is required. An empty string still counts as that one PATTERN.
    const std::string problem = parsed.positional.size() != 1 ? "expected one PATTERN" : patternProblem(parsed.positional[0]);
    if (const auto answered = answerStandardArguments(kCommand, parsed, problem))
        return *answered;
    const OutputFormat format = outputFormat(parsed);
    const bool ignoreCase = parsed.has("-i") || parsed.has("--ignore-case");
    // Built once for the whole search. The predicate below holds it by reference, and it lives
    // until runFind returns, which covers every later use of search.
    const NamePattern pattern(parsed.positional[0], ignoreCase);
    const std::optional<std::string> in = parsed.value("--in");

    const auto library = openLibrary(parsed.value("--class-path"));
    SkippedClasses skipped;
    // Only member names are handed to the predicate. Unreadable class files met during the search
    // are written into skipped through std::ref.
    const auto search = library->searchMembers([&](std::string_view name) { return pattern.matches(name); },
                                               std::ref(skipped));
    std::optional<JsonArrayWriter> json;
    if (format == OutputFormat::Json)
        json.emplace(Json{{"pattern", parsed.positional[0]}, {"ignoreCase", ignoreCase}, {"in", in ? Json(*in) : Json()}},
                     "matches");
    bool found = false;
    // inListingOrder keeps only the classes of --in and its subpackages, when given, and orders
    // them as completion prefers.
    for (const VisibleClass& cls : inListingOrder(search->classes(), in)) {
        std::vector<std::string> texts;
        // If one class's members cannot be read, the error is recorded as a skipped line and the
        // loop moves on to the next class. That class then forces kBrokenLibrary at the end.
        try {
            texts = inListOrder(search->membersAt(cls));
        } catch (const ClassLibraryError& e) {
            skipped(e.what());
            continue;
        }
        for (const std::string& text : texts) {
            // found is set only by a member that was actually printed. A class with no matching
            // members leaves it unchanged.
            found = true;
            if (json) {
                // "class" and "package" are inserted first; update then appends entryJson's keys
                // after them in its own order.
                Json match{{"class", cls.named.name}, {"package", cls.named.packageName}};
                match.update(entryJson(text));
                json->add(match);
            } else {
                // Uses the same strip-then-memberEntry steps as entryJson, so the text line and
                // the JSON "entry" are the same string.
                std::cout << cls.named.name << '\t' << memberEntry(StripQualifiers::strip(text)) << '\n';
            }
        }
    }
    if (json)
        json->finish({{"skipped", skipped.lines()}});
    // Skipped class files outrank a match: a run that found members but skipped a class still
    // returns kBrokenLibrary.
    return skipped.any() ? ExitStatus::kBrokenLibrary : found ? 0 : ExitStatus::kNotFound;
}

}  // namespace qv::cli
