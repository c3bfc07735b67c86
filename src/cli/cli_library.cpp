#include "cli/cli_library.h"

#include <iostream>

namespace qv::cli {

std::shared_ptr<ClassLibrary> openLibrary(const std::optional<std::string>& classPath)
{
    const auto warn = [](const std::string& line) { std::cerr << "quorvane-cli: warning: " << line << '\n'; };
    return classPath ? openClassPath(*classPath, warn) : openUserClassLibrary(warn);
}

}  // namespace qv::cli
