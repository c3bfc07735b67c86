#pragma once
// The commands of quorvane-cli: each takes the arguments after its own name and returns
// the process exit status, and tells of itself for the tool's usage and help.

#include <span>
#include <string>

#include "cli/cli_args.h"

namespace qv::cli {

struct Subcommand {
    const CommandText& text;
    int (*run)(std::span<const std::string> args);
};

// signatures, members, doc, resolve, find and classes, in that order.
std::span<const Subcommand> subcommands();

int runSignatures(std::span<const std::string> args);
int runMembers(std::span<const std::string> args);
int runDoc(std::span<const std::string> args);
int runResolve(std::span<const std::string> args);
int runFind(std::span<const std::string> args);
int runClasses(std::span<const std::string> args);

const CommandText& signaturesText();
const CommandText& membersText();
const CommandText& docText();
const CommandText& resolveText();
const CommandText& findText();
const CommandText& classesText();

}  // namespace qv::cli
