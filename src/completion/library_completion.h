#pragma once
// Completing a name the page table does not hold through the class library itself: the
// classes a simple name (Optional) or dotted simple names (Map.Entry) may stand for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/reflection/class_reflection.h"

namespace qv {

// Puts classes in the order a completion prefers them: by package, java.lang, java.util,
// java.io, java.nio.file, java.time, the other java.* packages, javax.*, then the rest;
// within each, the shorter package name first, then by name (byte order).
void sortByPreference(std::vector<NamedClass>& classes);
bool preferredBefore(const NamedClass& a, const NamedClass& b);

// The classes of the library `typed` may stand for, in the order of sortByPreference.
// Throws ClassLibraryError when the library cannot be listed.
std::vector<NamedClass> libraryCompletions(ClassReflection& library, std::string_view typed);

// The name the class-name field gets for `typed` through the library: the first of its
// completions. None when `typed` is a class as it stands, or is fully qualified (its first
// part is a package of the library: java.util.Optionl stays as typed), or the library
// holds nothing it may stand for or cannot be read (the look-up then says why).
std::optional<std::string> completeFromLibrary(ClassReflection& library, std::string_view typed);

}  // namespace qv
