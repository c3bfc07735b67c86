/*
 * Parses a subcommand's arguments into positionals, valued options, flags and the help and version
 * requests. parseArgs never throws: it keeps only the first problem, in `error`. The caller then
 * hands the result to answerStandardArguments, which prints help, the version or a usage error.
 * The command goes on only when that returns nullopt. outputFormat reads --format later and throws
 * UsageError for anything but text or json.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <iostream>

#include "cli/exit_status.h"

namespace qv::cli {

std::optional<std::string> ParsedArgs::value(std::string_view option) const
{
    if (auto it = values.find(option); it != values.end())
        return it->second;
    return std::nullopt;
}

ParsedArgs parseArgs(std::span<const std::string> args, std::initializer_list<std::string_view> valueOptions,
                     std::initializer_list<std::string_view> flagOptions)
{
    const auto known = [](std::initializer_list<std::string_view> options, std::string_view name) {
        return std::find(options.begin(), options.end(), name) != options.end();
    };
    ParsedArgs parsed;
    // The first problem is kept and the rest is read on, so that -h or --version answers
    // wherever it stands.
    const auto fail = [&](std::string problem) {
        if (parsed.error.empty())
            parsed.error = std::move(problem);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" is positional, as is everything after "--".
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The name runs up to the first "=": "--format=" attaches an empty value, and
        // "--format=a=b" attaches "a=b".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const std::optional<std::string> attached =
            equals == std::string::npos ? std::nullopt : std::optional<std::string>(arg.substr(equals + 1));
        // -h, --help and --version are always recognized, whatever the option lists say.
        if (name == "-h" || name == "--help" || name == "--version") {
            if (attached)
                fail(name + " takes no value");
            else
                (name == "--version" ? parsed.version : parsed.help) = true;
        } else if (known(valueOptions, name)) {
            // A detached value is the next argument, even when it starts with "-": "--format -h"
            // gives the value "-h". A repeated option keeps its last value.
            if (!attached && i + 1 == args.size())
                fail(name + " needs a value");
            else
                parsed.values[name] = attached ? *attached : args[++i];
        } else if (known(flagOptions, name)) {
            if (attached)
                fail(name + " takes no value");
            else
                parsed.flags.insert(name);
        } else {
            fail("unknown option " + name);
        }
    }
    return parsed;
}

OutputFormat outputFormat(const ParsedArgs& parsed)
{
    // An absent --format means text.
    const std::string format = parsed.value("--format").value_or("text");
    if (format == "text")
        return OutputFormat::Text;
    if (format == "json")
        return OutputFormat::Json;
    throw UsageError("--format must be text or json, not \"" + format + "\"");
}

std::string versionLine() { return "quorvane-cli " QUORVANE_VERSION; }

std::optional<int> answerStandardArguments(const CommandText& command, const ParsedArgs& parsed,
                                           std::string_view problem)
{
    // Help wins over version, which wins over any error, so "-h --bogus" prints help and returns
    // 0.
    if (parsed.help) {
        std::cout << "usage: quorvane-cli " << command.name << ' ' << command.synopsis << "\n\n" << command.help;
        return 0;
    }
    if (parsed.version) {
        std::cout << versionLine() << '\n';
        return 0;
    }
    // A parse error is reported ahead of the caller's own `problem`. With neither, nullopt lets
    // the command run.
    const std::string_view why = parsed.error.empty() ? problem : std::string_view(parsed.error);
    if (why.empty())
        return std::nullopt;
    std::cerr << "quorvane-cli " << command.name << ": " << why << '\n'
              << "usage: quorvane-cli " << command.name << ' ' << command.synopsis << '\n'
              << "Try 'quorvane-cli " << command.name << " --help' for more.\n";
    // The usage error line is followed by the synopsis and a pointer to --help.
    return ExitStatus::kUsage;
}

}  // namespace qv::cli
