#pragma once
// Class names as Class.forName reads them: array names, and what a name may be at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A class file holds its own name in at most 65535 bytes.
inline constexpr std::size_t kMaxClassNameBytes = 65535;

// The element class of an array name in Class.forName's form ("[[Ljava.lang.String;"
// gives java.lang.String, "[I" gives "I"); empty when the name is no array name. At
// most 255 dimensions, as the JVM allows.
std::optional<std::string> arrayElement(std::string_view name);

// Names the platform's Class.forName rejects: empty segments, "/" or "[" (arrays).
bool isPlausibleBinaryName(std::string_view name);

// The simple names of a typed name (Map.Entry: Map, Entry); none when it cannot name a
// class that way.
std::vector<std::string_view> simpleNamesOf(std::string_view name);

}  // namespace qv
