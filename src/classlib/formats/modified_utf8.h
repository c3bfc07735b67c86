#pragma once
// The class file's "modified UTF-8": NUL is written as C0 80 and a character outside the
// Basic Multilingual Plane as its two UTF-16 surrogates, three bytes each.

#include <optional>
#include <string>
#include <string_view>

#include "classlib/formats/byte_reader.h"

namespace qv {

// Decodes modified UTF-8 into standard UTF-8. A lone surrogate becomes U+FFFD. Returns
// nothing for bytes that are not modified UTF-8 (a 00 byte, F0 to FF, a missing or wrong
// continuation byte).
std::optional<std::string> decodeModifiedUtf8(Bytes bytes);

// The UTF-8 text of modified UTF-8 bytes: a view of the bytes themselves when they are
// plain ASCII without a 00 byte (most names), else decoded into `scratch`. Nothing for
// bytes that are not modified UTF-8.
std::optional<std::string_view> modifiedUtf8Text(Bytes bytes, std::string& scratch);

// Whether the bytes are modified UTF-8 as the JVM accepts it in a class file: no 00 byte,
// no F0 to FF, every lead byte followed by its continuation bytes.
bool isModifiedUtf8(Bytes bytes);

}  // namespace qv
