#pragma once
// The class library a subcommand reflects on: the --class-path list when given, else the
// CLASSPATH environment variable's, else the JDK this machine uses. Skipped elements of
// CLASSPATH are told on standard error, a line each.

#include <memory>
#include <optional>
#include <string>

#include "classlib/class_library.h"

namespace qv::cli {

// Throws UsageError when an element of --class-path is none of a directory, a JDK home,
// a runtime image, a jmod, a jar or a zip: the user named it.
std::shared_ptr<ClassLibrary> openLibrary(const std::optional<std::string>& classPath);

}  // namespace qv::cli
