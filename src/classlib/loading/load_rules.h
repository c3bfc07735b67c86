#pragma once
// The rules the JVM applies when it loads a class, beyond the class file's own form (which
// the class-file reader checks).

#include <functional>
#include <string>

#include "classlib/formats/class_file.h"
#include "classlib/loading/class_node.h"

namespace qv {

// Why the JVM whose java.lang.Object is of the class-file version `supportedMajor` gives
// (0: unknown; asked only when it matters, as it loads Object) would not read a class
// file of this version; empty when it would.
std::string classFileVersionProblem(const ClassFileInfo& info, const std::function<int()>& supportedMajor);

// Throws ClassLibraryError, beginning with `where`, when a linked class's supertypes are of
// the wrong kind (an interface as superclass, a class as interface), final, out of its
// reach (another package's non-public class, a JDK package its module does not export),
// or sealed against it.
void checkSupertypes(const ClassNode& node, const std::string& where);

}  // namespace qv
