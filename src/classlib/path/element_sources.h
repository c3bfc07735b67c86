#pragma once
// The class path's elements as the library searches them: each opened when first used. A
// JDK library that cannot be opened reports the same error at every use; any other
// element that cannot be used is skipped with one warning, as the JVM skips it. A jar's
// manifest Class-Path brings its jars along, right after it.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "classlib/path/class_path.h"
#include "classlib/sources/class_source.h"

namespace qv {

// What the elements of one library share: where warnings go, the jars already opened (a
// jar is searched once, where it is first met), and the Java release that multi-release
// jars are read for (0 while unknown).
struct ElementContext {
    std::function<void(const std::string&)> warn;
    std::set<std::filesystem::path> openedJars;
    std::function<int()> release;
};

std::unique_ptr<ClassSource> openedWhenFirstUsed(ClassPathElement element, std::shared_ptr<ElementContext> context);

}  // namespace qv
