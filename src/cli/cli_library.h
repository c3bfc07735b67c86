#pragma once
// The class library a subcommand reflects on: the --class-path list when given, else the
// CLASSPATH environment variable's, else the JDK this machine uses. Skipped elements are
// told on standard error, a line each.

#include <memory>
#include <optional>
#include <string>

#include "classlib/ClassLibrary.h"

namespace qv::cli {

std::shared_ptr<ClassLibrary> openLibrary(const std::optional<std::string>& classPath);

}  // namespace qv::cli
