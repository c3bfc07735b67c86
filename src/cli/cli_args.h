#pragma once
// Command-line parsing shared by the quorvane-cli subcommands, and the answers every
// subcommand gives alike: its help, the version, and a usage error.

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cli {

struct ParsedArgs {
    std::map<std::string, std::string, std::less<>> values;  // --option VALUE or --option=VALUE
    std::set<std::string, std::less<>> flags;                // --flag
    std::vector<std::string> positional;
    bool help = false;     // -h or --help
    bool version = false;  // --version
    std::string error;     // empty when the arguments parsed

    std::optional<std::string> value(std::string_view option) const;
    bool has(std::string_view flag) const { return flags.contains(flag); }
};

// Options may come anywhere; "--" ends them, so that later arguments are taken as they are.
ParsedArgs parseArgs(std::span<const std::string> args, std::initializer_list<std::string_view> valueOptions,
                     std::initializer_list<std::string_view> flagOptions);

// Arguments that cannot be used, found after they parsed; main answers it as a usage
// error (status 64), with its message as the line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a subcommand tells of itself.
struct CommandText {
    std::string_view name;      // "doc"
    std::string_view synopsis;  // the arguments after the name
    std::string_view help;      // what it does, its options and its output, for --help
};

// The answer to -h, --help or --version (status 0), or to arguments that do not parse or
// fail `problem` (a usage error on standard error); nullopt when the subcommand goes on.
std::optional<int> answerStandardArguments(const CommandText& command, const ParsedArgs& parsed,
                                           std::string_view problem = {});

// What --format asks for: text (the default) or json. Throws UsageError for another.
enum class OutputFormat { Text, Json };
OutputFormat outputFormat(const ParsedArgs& parsed);

// The longest pattern or name a command takes: no Java name is longer.
constexpr std::size_t kMaxPatternBytes = 65535;

// The version line: "quorvane-cli VERSION".
std::string versionLine();

}  // namespace qv::cli
