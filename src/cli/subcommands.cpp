#include "cli/subcommands.h"

#include <array>

namespace qv::cli {

std::span<const Subcommand> subcommands()
{
    static const std::array<Subcommand, 4> all{{{signaturesText(), runSignatures},
                                                {membersText(), runMembers},
                                                {docText(), runDoc},
                                                {resolveText(), runResolve}}};
    return all;
}

}  // namespace qv::cli
