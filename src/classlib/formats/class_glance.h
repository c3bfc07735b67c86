#pragma once
// A glance at a class file: what listing the classes of a library needs (the class's
// flags, its supertypes and how it nests) and its methods' names, read without the checks
// a load makes. Every read is still bounded: a malformed file throws FormatError.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/formats/byte_reader.h"

namespace qv {

struct ClassGlance {
    std::uint16_t flags = 0;
    std::string name;       // internal form, UTF-8: java/util/Map$Entry
    std::string superName;  // empty for java/lang/Object
    std::vector<std::string> interfaces;
    // The class's own InnerClasses entry, as the class file reader takes it.
    struct Nesting {
        std::string outerName;   // empty for a local or anonymous class
        std::string simpleName;  // empty for an anonymous class
        std::uint16_t flags = 0;
    };
    std::optional<Nesting> nesting;
};

// Calls `method` with each method's access flags and name (UTF-8), in class-file order,
// constructors ("<init>") included. Throws FormatError for a file that cannot be read so
// far: a bad magic, a truncation, an unknown constant, an index of the wrong kind, a name
// that is not modified UTF-8.
ClassGlance glanceAtClassFile(Bytes bytes,
                              const std::function<void(std::uint16_t flags, std::string_view name)>& method = {});

}  // namespace qv
