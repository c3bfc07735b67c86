// quorvane-cli doc: the documentation text of one member, as the window shows it.

#include <cctype>
#include <charconv>
#include <iostream>
#include <utility>

#include "cli/cli_args.h"
#include "cli/cli_json.h"
#include "cli/cli_library.h"
#include "cli/cli_resolution.h"
#include "cli/subcommands.h"
#include "config/config_file.h"
#include "docs/member_doc.h"
#include "docs/page_choice.h"
#include "docs/page_reader.h"
#include "model/member_model.h"
#include "pick/picked_member_doc.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"
#include "base/text_rules.h"
#include "cli/exit_status.h"

namespace qv::cli {
namespace {

constexpr CommandText kCommand{
    "doc", "[--docpath ROOT] [--group LABEL] [--entry TEXT] [--complete] [--class-path LIST] [--format json] "
    "NAME MEMBER COUNT",
    "The documentation text the window shows when MEMBER of class NAME is picked: its\n"
    "entry cut out of the class's javadoc page under ROOT, as indented plain text.\n"
    "Without a page there, ROOT may be a javadoc archive (-javadoc.jar, a zip of the\n"
    "docs) or Java sources (a folder, src.zip, -sources.jar); failing that, the JDK's\n"
    "lib/src.zip serves for its classes, and a -sources.jar or -javadoc.jar beside a\n"
    "class's jar for its classes. A member the class's page lists without an entry of\n"
    "its own takes the entry of the first supertype's page that has one; a bridge\n"
    "method, that of the method it bridges to.\n"
    "COUNT is the number of commas in the member's parameter list, 0 to 6.\n"
    "\n"
    "  --docpath ROOT     the documentation root (a javadoc tree or archive, or\n"
    "                     sources); without it, the first line of Quorvane.cfg in the\n"
    "                     current directory\n"
    "  --group LABEL      the group picked in the window, when not the first: its label\n"
    "                     names the page (Constructors: the class's own)\n"
    "  --entry TEXT       the picked entry as members prints it after E<TAB>INDEX<TAB>; its\n"
    "                     parameter types choose among overloads\n"
    "  --complete         complete NAME first, as the Search command does\n"
    "  --class-path LIST  the class path --complete searches, and whose sources serve\n"
    "  --format json      one JSON document: {\"class\", \"member\", \"commas\", \"entry\",\n"
    "                     \"found\", \"text\", \"source\": {\"kind\", \"path\", \"entry\"},\n"
    "                     \"error\"}; kind is page, page archive or source; source is\n"
    "                     null and error the line on standard error when there is no text\n"
    "\n"
    "Exit status: 0 done, 1 no text (a line on standard error says why: no root, no\n"
    "page, a page that cannot be read, no such member on the page, the sources looked\n"
    "at; for an --entry the list does not hold, the entries of that name), 2 a broken\n"
    "library (with --complete), 64 wrong arguments, 74 the output could not be written.\n"};

std::optional<int> parseCount(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The root the window starts with: the first line of Quorvane.cfg in the current
// directory, or "" when there is none or it cannot be read. No console line.
std::string configuredRoot()
{
    ConfigReadResult read = readConfigFile(kConfigFileName);
    return read.status == ConfigStatus::Read ? std::move(read.root) : std::string();
}

// Why the text of a member came out empty, in one line.
std::string whyNoText(const std::string& root, bool rootGiven, const std::string& className, const std::string& member,
                      int count)
{
    if (root.empty() && !rootGiven)
        return "no documentation root: give --docpath ROOT, or run where Quorvane.cfg names one";
    const std::string page = choosePagePath(root, className);
    if (page.empty())
        return "\"" + className + "\" names no page";
    if (!PageReader::open(page)) {
        // A page that is there but cannot be read says so.
        std::error_code error;
        if (!ReadOnlyFile::open(pathFromUtf8(page), error) && error && error != std::errc::no_such_file_or_directory &&
            error != std::errc::not_a_directory) {
            std::string reason = error.message();
            if (!reason.empty())
                reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
            return "cannot read " + page + ": " + reason;
        }
        std::string why = "no page for ";
        (why += className) += ": looked for ";
        for (const std::string& path : spelledOutPagePaths(root, className))
            (why += path) += ", ";
        why.resize(why.size() - 2);
        if (!root.empty())
            (why += " and the layouts of later javadoc under ") += root;
        return why;
    }
    return "no entry for " + member + " with " + std::to_string(count) + (count == 1 ? " comma" : " commas") + " on " +
           page;
}

// When `entry` is none of the entries named `member` that the class's list holds, those
// entries, each under its group, as `members` prints them; else (or when the class cannot
// be listed) nothing.
std::string entriesNamedOtherwise(ClassReflection& library, const std::string& field, std::string_view member,
                                  std::string_view entry)
{
    MemberModel model;
    try {
        model = buildMemberModel(signatureTexts(*library.forName(field)), "", field);
    } catch (const std::exception&) {
        return {};
    }
    std::string lines;
    for (std::size_t g = 0; g < model.labels.size(); ++g) {
        bool headed = false;
        for (std::size_t e = 0; e < model.entries[g].size(); ++e) {
            const std::string& listed = model.entries[g][e];
            if (listed.substr(0, listed.find(' ')) != member)
                continue;
            if (entryWithoutName(listed) == entryWithoutName(entry))
                return {};
            if (!std::exchange(headed, true))
                lines += "G\t" + std::to_string(g) + '\t' + model.labels[g] + '\n';
            lines += "E\t" + std::to_string(e) + '\t' + listed + '\n';
        }
    }
    return lines;
}

}  // namespace

const CommandText& docText() { return kCommand; }

int runDoc(std::span<const std::string> args)
{
    const ParsedArgs parsed =
        parseArgs(args, {"--docpath", "--group", "--entry", "--class-path", "--format"}, {"--complete"});
    const std::optional<int> count = parsed.positional.size() == 3 ? parseCount(parsed.positional[2]) : std::nullopt;
    const int commas = count.value_or(-1);
    const std::string problem = parsed.positional.size() != 3 ? "expected NAME MEMBER COUNT"
                                : commas < 0 || commas > 6
                                    ? "COUNT must be a whole number from 0 to 6, not \"" + parsed.positional[2] + "\""
                                    : "";
    if (const auto answered = answerStandardArguments(kCommand, parsed, problem))
        return *answered;
    const bool json = outputFormat(parsed) == OutputFormat::Json;
    const std::optional<std::string> docpath = parsed.value("--docpath");
    const std::string root = docpath ? *docpath : configuredRoot();
    // --group stands for a selected group other than the first; its label names the page.
    // "Constructors", the label `members` prints for the constructors, is the first group's:
    // the class's own page.
    std::optional<std::string> group = parsed.value("--group");
    if (group && trim(*group) == "Constructors")
        group.reset();
    // --complete: the class-name field as the Search command leaves it.
    // --class-path names the library --complete searches; it is checked when given.
    const auto library = parsed.value("--class-path") || parsed.has("--complete")
                             ? openLibrary(parsed.value("--class-path"))
                             : nullptr;
    const std::string field = parsed.has("--complete") ? resolveName(parsed.positional[0], *library).text
                                                       : parsed.positional[0];
    const std::string className = pageClassName(group ? 1 : 0, group.value_or(""), field);

    // --entry: the picked list entry, as `members` prints it, which tells overloads apart.
    const std::string entry = parsed.value("--entry").value_or("");
    // The library serves where the root does not: its sources (the JDK's src.zip), its
    // bridge methods and the supertypes' pages. It is opened only then.
    std::shared_ptr<ClassReflection> opened = library;
    const LibraryAccess access = [&] {
        if (!opened)
            opened = openLibrary(std::nullopt);
        return opened.get();
    };
    std::string sourcesLooked;
    DocOrigin origin;
    const std::string text =
        pickedMemberDoc(access, root, className, parsed.positional[1], commas, entry, &sourcesLooked, &origin);
    // The JSON document: the query, the text, and where it was read or why there is none.
    const auto writeDocument = [&](const Json& source, const std::string& error) {
        Json document{{"class", className}, {"member", parsed.positional[1]}, {"commas", commas},
                      {"entry", entry.empty() ? Json() : Json(entry)}, {"found", !text.empty()}, {"text", text},
                      {"source", source}};
        if (!error.empty())
            document["error"] = error;
        writeJson(document);
    };
    if (!text.empty()) {
        if (json) {
            writeDocument({{"kind", origin.kind}, {"path", origin.path}, {"entry", origin.entry}}, "");
        } else {
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return 0;
    }
    std::cout.flush();
    // Why there is no text: one line, or the list's entries of that name for an entry
    // given otherwise than the list gives it.
    std::string why;
    if (!entry.empty()) {
        ClassReflection* reflection = access();
        if (const std::string listed = reflection ? entriesNamedOtherwise(*reflection, field, parsed.positional[1], entry) : "";
            !listed.empty())
            why = "no entry \"" + entry + "\" for " + parsed.positional[1] + "; the entries of that name are:\n" + listed;
    }
    if (why.empty()) {
        why = whyNoText(root, docpath.has_value(), className, parsed.positional[1], commas);
        if (!sourcesLooked.empty())
            (why += "; ") += sourcesLooked;
        why += '\n';
    }
    std::cerr << "quorvane-cli doc: " << why;
    if (json)
        writeDocument(nullptr, why.substr(0, why.size() - 1));
    return ExitStatus::kNotFound;
}

}  // namespace qv::cli
