#pragma once
// Paths and the UTF-8 text the rest of the program keeps them in. On Windows a path is
// wide characters, and std::string conversions go through the ANSI code page, which loses
// every character outside it; these go through UTF-8 and never throw (a byte sequence
// that is no UTF-8 becomes U+FFFD there). On POSIX the bytes pass unchanged.

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

std::filesystem::path pathFromUtf8(std::string_view text);

std::string utf8Of(const std::filesystem::path& path);

// With '/' between the parts on every platform, as in a zip entry's or a class's name.
std::string genericUtf8Of(const std::filesystem::path& path);

}  // namespace qv
