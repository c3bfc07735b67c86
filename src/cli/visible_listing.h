#pragma once
// What find and classes share: their PATTERN argument, the classes they go through (in
// the order a completion prefers them, narrowed to packages) and the lines that tell of
// class files skipped on the way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/loading/visible_classes.h"

namespace qv::cli {

// Why PATTERN cannot be used; empty when it can.
std::string patternProblem(std::string_view pattern);

// The classes in completion's order: java.lang, java.util, java.io, java.nio.file,
// java.time, other java.*, javax.*, the rest; within each the shorter package first, then
// by name. With `packagePrefix`, only the classes of that package and its subpackages.
std::vector<VisibleClass> inListingOrder(std::vector<VisibleClass> classes,
                                         const std::optional<std::string>& packagePrefix);

// Tells of a class file that could not be read, on standard error, and keeps its line
// for a JSON document.
class SkippedClasses {
public:
    void operator()(const std::string& line);
    bool any() const { return !lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace qv::cli
