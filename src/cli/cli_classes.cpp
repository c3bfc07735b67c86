// quorvane-cli classes [--class-path LIST] [-i] [--format json] [PATTERN]
// The classes a user can see in the library, one a line, as source writes their names.

#include <functional>
#include <iostream>

#include "base/name_pattern.h"
#include "classlib/class_library.h"
#include "classlib/formats/descriptor_text.h"
#include "cli/cli_args.h"
#include "cli/cli_json.h"
#include "cli/cli_library.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "cli/visible_listing.h"

namespace qv::cli {
namespace {

constexpr CommandText kCommand{
    "classes", "[--class-path LIST] [-i] [--format json] [PATTERN]",
    "The classes code outside the library may use (public, with public outer classes, in\n"
    "a package its module exports), fully qualified as source writes them\n"
    "(java.util.Map.Entry), in the order completion prefers them (java.lang, java.util,\n"
    "java.io, java.nio.file, java.time, other java.*, javax.*, the rest).\n"
    "\n"
    "Without PATTERN, all of them. A PATTERN that ends in \".\" lists a package, or the\n"
    "classes nested in a class (java.util.concurrent., java.util.Map.); any other is\n"
    "matched against the whole name: a name, or a glob with \"*\" for any run of\n"
    "characters and \"?\" for one (java.util.concurrent.Conc*, *Map).\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "  -i, --ignore-case  case does not count\n"
    "  --format json      one JSON document: {\"pattern\", \"classes\": [{\"name\", \"package\",\n"
    "                     \"binaryName\"}...], \"skipped\": [lines...]}\n"
    "\n"
    "A class file that cannot be read is told on standard error, a line each.\n"
    "\n"
    "Exit status: 0 listed, 1 no class matches PATTERN, 2 a class file was skipped or the\n"
    "library is broken, 64 wrong arguments, 74 the output could not be written.\n"};

// Whether the class is one PATTERN asks for.
class ClassFilter {
public:
    // The pattern is kept twice: as raw text for the package listing test, and as a NamePattern
    // for the glob test. listing_ decides which of the two operator() uses, so when it is set,
    // glob_ is built but never consulted.
    ClassFilter(std::string_view pattern, bool ignoreCase)
        : pattern_(pattern), glob_(pattern, ignoreCase), listing_(pattern.ends_with('.'))
    {
    }
    // Example for the listing test: with "java.util." the class java.util.Map.Entry (package
    // java.util) is kept, but java.util.concurrent.ConcurrentMap is dropped because its package
    // starts with the pattern. With "java.util.Map." the class java.util.Map.Entry is kept, since
    // its package java.util is shorter than the pattern.
    bool operator()(const VisibleClass& cls) const
    {
        // A pattern without a trailing dot is matched against the full qualified name, not the
        // simple name.
        if (!listing_)
            return glob_.matches(cls.named.name);
        // The package's classes and those nested in a class of that name; not a subpackage's.
        const std::string& name = cls.named.name;
        // The name has to be longer than the pattern, so at least one character follows the dot.
        // The package test is what drops subpackage members, which share the same text prefix.
        return name.size() > pattern_.size() && std::string_view(name).substr(0, pattern_.size()) == pattern_ &&
               !cls.named.packageName.starts_with(pattern_);
    }

private:
    std::string pattern_;
    NamePattern glob_;
    bool listing_;
};

}  // namespace

// Returns the namespace-level constant, so the reference stays valid for the whole run.
const CommandText& classesText() { return kCommand; }

int runClasses(std::span<const std::string> args)
{
    const ParsedArgs parsed = parseArgs(args, {"--class-path", "--format"}, {"-i", "--ignore-case"});
    // Zero positionals give no problem and mean "every class". One positional is checked by
    // patternProblem, and two or more are refused outright.
    const std::string problem = parsed.positional.size() > 1   ? "expected at most one PATTERN"
                                : parsed.positional.size() == 1 ? patternProblem(parsed.positional[0])
                                                                : "";
    if (const auto answered = answerStandardArguments(kCommand, parsed, problem))
        return *answered;
    // This comes after the standard answer, so --help or --version wins even when --format is bad.
    // An unknown format throws UsageError here.
    const OutputFormat format = outputFormat(parsed);
    const std::string pattern = parsed.positional.empty() ? "" : parsed.positional[0];
    // Either spelling of the flag turns ignore-case on.
    const ClassFilter wanted(pattern, parsed.has("-i") || parsed.has("--ignore-case"));

    // A bad --class-path element throws UsageError here, before the JSON head or any class line is
    // written.
    const auto library = openLibrary(parsed.value("--class-path"));
    SkippedClasses skipped;
    // std::ref hands visibleClasses this very SkippedClasses object. The lines it collects are the
    // ones read back for the JSON tail and for the exit status.
    std::vector<VisibleClass> classes = library->visibleClasses(std::ref(skipped));
    std::optional<JsonArrayWriter> json;
    if (format == OutputFormat::Json)
        json.emplace(Json{{"pattern", parsed.positional.empty() ? Json() : Json(pattern)}}, "classes");
    bool listed = false;
    // std::nullopt means no package restriction; find passes --in at this spot.
    for (const VisibleClass& cls : inListingOrder(std::move(classes), std::nullopt)) {
        if (!wanted(cls))
            continue;
        listed = true;
        if (json)
            json->add(Json{{"name", cls.named.name},
                           {"package", cls.named.packageName},
                           {"binaryName", className(cls.internalName)}});
        else
            std::cout << cls.named.name << '\n';
    }
    // The skipped lines are written only after the array, once every class has been read.
    if (json)
        json->finish({{"skipped", skipped.lines()}});
    // Skipped class files outrank everything else. Without a PATTERN the status is 0 even if
    // nothing was listed; with "Foo*" and no match and nothing skipped, it is kNotFound.
    return skipped.any() ? ExitStatus::kBrokenLibrary : listed || pattern.empty() ? 0 : ExitStatus::kNotFound;
}

}  // namespace qv::cli
