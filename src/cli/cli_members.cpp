// quorvane-cli members [--class-path LIST] [--search TEXT] [--complete] NAME...
// The member model the window would show for NAME, as text: per group a line
// "G<TAB>index<TAB>label" (with "<TAB>*" on the group shown first), then a line
// "E<TAB>index<TAB>entry" per entry of that group.

#include <iostream>

#include "cli/cli_args.h"
#include "cli/cli_library.h"
#include "cli/cli_resolution.h"
#include "cli/class_blocks.h"
#include "cli/cli_json.h"
#include "cli/exit_status.h"
#include "cli/subcommands.h"
#include "model/member_model.h"
#include "base/text_rules.h"

namespace qv::cli {
namespace {

// The name, synopsis and --help text for this subcommand; membersText hands out this same
// constant.
constexpr CommandText kCommand{
    "members", "[--class-path LIST] [--search TEXT] [--complete] [--format json] NAME...",
    "The member model the window shows for each class: its groups and their entries.\n"
    "\n"
    "Output, per group: a line \"G<TAB>INDEX<TAB>LABEL\", ending in \"<TAB>*\" for the group\n"
    "shown first, then a line \"E<TAB>INDEX<TAB>ENTRY\" per entry of that group, as the\n"
    "list shows it (the member's name padded to 18 characters, two blanks, its signature\n"
    "without qualifiers). The first group holds the constructors, each other group the\n"
    "methods one class declares. With several names each block starts with \"# NAME\".\n"
    "A class that does not exist gives the line \"Class not found : NAME\".\n"
    "\n"
    "  --class-path LIST  the class path to search (see quorvane-cli --help)\n"
    "  --search TEXT      keep the members whose full signature contains TEXT (case\n"
    "                     counts), as the Search field does\n"
    "  --complete         complete each NAME first, as the Search command does\n"
    "  --format json      one JSON document: {\"classes\": [{\"query\", \"name\", \"found\",\n"
    "                     [\"error\",] \"groups\": [{\"index\", \"label\", \"initial\",\n"
    "                     \"entries\": [{\"index\", \"entry\", \"member\", \"commas\",\n"
    "                     \"stripped\", \"signature\"}...]}...]}...]}\n"
    "\n"
    "Exit status: 0 done, 1 a class does not exist, 2 a broken library, 3 more members than\n"
    "the window can show, 64 wrong arguments, 74 the output could not be written.\n"};

// Groups and entries are numbered from 0 by their position in the model. Only the group whose
// index equals initialGroup gets the trailing star.
void printModel(const MemberModel& model)
{
    for (std::size_t g = 0; g < model.labels.size(); ++g) {
        std::cout << "G\t" << g << '\t' << model.labels[g];
        if (static_cast<int>(g) == model.initialGroup)
            std::cout << "\t*";
        std::cout << '\n';
        for (std::size_t e = 0; e < model.entries[g].size(); ++e)
            std::cout << "E\t" << e << '\t' << model.entries[g][e] << '\n';
    }
}

// Entries are built from model.signatures rather than model.entries, and entryJson derives the
// displayed entry from each signature. The loop bounds come from entries[g].size(), so
// signatures[g] must hold at least as many items as entries[g].
Json modelJson(const MemberModel& model)
{
    Json groups = Json::array();
    for (std::size_t g = 0; g < model.labels.size(); ++g) {
        Json entries = Json::array();
        for (std::size_t e = 0; e < model.entries[g].size(); ++e) {
            // "index" goes first, then entryJson's keys are appended after it.
            Json entry{{"index", e}};
            entry.update(entryJson(model.signatures[g][e]));
            entries.push_back(std::move(entry));
        }
        groups.push_back({{"index", g},
                          {"label", model.labels[g]},
                          {"initial", static_cast<int>(g) == model.initialGroup},
                          {"entries", std::move(entries)}});
    }
    return groups;
}

}  // namespace

const CommandText& membersText() { return kCommand; }

namespace {

// The JSON document of `members`: a block per name, in the same order, with the same
// outcome and exit status as the text.
int writeMembersJson(const std::vector<std::string>& names, const std::vector<std::string>& fields,
                     ClassReflection& library, const std::string& searchText)
{
    // With an empty head the writer opens the document straight at {"classes":[.
    JsonArrayWriter json(Json::object(), "classes");
    // Gathers every name's outcome into the single status this function returns.
    ExitStatus status;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // A name that trims to nothing is never looked up. Its block stays "found": false, and it
        // adds nothing to the status.
        const std::string className(trim(fields[index]));
        // "query" is the name as the user typed it. "name" is the trimmed, and maybe completed,
        // field that is actually looked up.
        Json block{{"query", names[index]}, {"name", className}, {"found", false}};
        if (!className.empty()) {
            // The lambda's return value ends up in outcome.status. A problem reported by withClass
            // goes into "error".
            const ClassOutcome outcome = withClass(library, className, [&](const ReflectedClass& found) {
                const MemberModel model = buildMemberModel(signatureTexts(found), searchText, fields[index]);
                block["found"] = true;
                // A model that would overflow what the window can show gets "error" and no
                // "groups", and sets kCapacity.
                if (model.status != RebuildStatus::Complete) {
                    block["error"] = capacityMessage(model.status);
                    return ExitStatus::kCapacity;
                }
                block["groups"] = modelJson(model);
                return 0;
            });
            if (!outcome.problem.empty())
                block["error"] = outcome.problem;
            status.add(outcome.status);
        }
        // Every name gets a block, blank ones included, so "classes" lines up one-to-one with the
        // names given.
        json.add(block);
    }
    json.finish();
    return status.value();
}

}  // namespace

int runMembers(std::span<const std::string> args)
{
    const ParsedArgs parsed = parseArgs(args, {"--class-path", "--search", "--format"}, {"--complete"});
    // At least one NAME is required. Any extra positionals are further names.
    if (const auto answered = answerStandardArguments(kCommand, parsed, parsed.positional.empty() ? "expected NAME" : ""))
        return *answered;
    const OutputFormat format = outputFormat(parsed);
    // The library is opened before any output, so a bad --class-path fails as a usage error with
    // nothing printed yet.
    const auto library = openLibrary(parsed.value("--class-path"));
    const std::string searchText = parsed.value("--search").value_or("");
    // The class-name field's text for each name: completed as the Search command does,
    // when asked to.
    std::vector<std::string> fields;
    // fields lines up index for index with parsed.positional. Both output paths read it by index,
    // and both depend on that alignment.
    for (const std::string& given : parsed.positional)
        fields.push_back(parsed.has("--complete") ? resolveName(given, *library).text : given);
    if (format == OutputFormat::Json)
        return writeMembersJson(parsed.positional, fields, *library, searchText);
    // runClassBlocks calls the first callback for each index to get the class to look up, where
    // nullopt means skip the lookup. It calls the second with the class it found, and uses that
    // return value as the name's status.
    return runClassBlocks(parsed.positional, *library,
                          {[&](std::size_t index) -> std::optional<std::string> {
                               // A blank name looks nothing up, as in the window.
                               std::string className(trim(fields[index]));
                               if (className.empty())
                                   return std::nullopt;
                               return className;
                           },
                           [&](const ReflectedClass& found, std::size_t index) {
                               const MemberModel model = buildMemberModel(signatureTexts(found), searchText, fields[index]);
                               if (model.status != RebuildStatus::Complete) {
                                   // Standard output is flushed first, so the capacity message
                                   // comes after lines already printed when both streams go to the
                                   // same place.
                                   std::cout.flush();
                                   std::cerr << "quorvane-cli: " << capacityMessage(model.status) << '\n';
                                   return ExitStatus::kCapacity;
                               }
                               printModel(model);
                               return 0;
                           }});
}

}  // namespace qv::cli
