#pragma once
// The loop the class-listing subcommands share: one block of output per class name, each
// headed "# NAME" when there are several; a class that does not exist gives its
// "Class not found" line and a broken library its one line on standard error, and the
// exit status is the gravest outcome among the names.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/reflection/class_reflection.h"

namespace qv::cli {

struct ClassBlock {
    // The name to look up for names[index]; nullopt skips that name silently.
    std::function<std::optional<std::string>(std::size_t index)> lookupName;
    // Writes the block of the class found for names[index]; returns 0 or an ExitStatus value.
    std::function<int(const ReflectedClass& found, std::size_t index)> write;
};

int runClassBlocks(const std::vector<std::string>& names, ClassReflection& library, const ClassBlock& block);

// What looking a class up and using it came to.
struct ClassOutcome {
    int status = 0;         // what `use` returned, or ExitStatus::kNotFound or kBrokenLibrary
    bool notFound = false;  // no class of that name
    std::string problem;    // why it was not found (may be empty), or how the library is broken
};

// Looks the class up and hands it to `use`, which returns 0 or an ExitStatus value; a
// class that does not exist, or a broken library met by the look-up or by `use`, becomes
// the outcome instead.
ClassOutcome withClass(ClassReflection& library, const std::string& className,
                       const std::function<int(const ReflectedClass&)>& use);

}  // namespace qv::cli
