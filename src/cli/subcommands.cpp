/*
 * Keeps the six commands in one table, built on the first call, whose order drives both the usage
 * lines and the matching of command names.
 */
#include "cli/subcommands.h"

#include <array>

namespace qv::cli {

std::span<const Subcommand> subcommands()
{
    // The function-local static is built once; its order is the one the header promises.
    static const std::array<Subcommand, 6> all{{{signaturesText(), runSignatures},
                                                {membersText(), runMembers},
                                                {docText(), runDoc},
                                                {resolveText(), runResolve},
                                                {findText(), runFind},
                                                {classesText(), runClasses}}};
    return all;
}

}  // namespace qv::cli
