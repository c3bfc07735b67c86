#pragma once
// Paths and the UTF-8 text the rest of the program keeps them in. On Windows a path is
// wide characters and std::string conversions go through the ANSI code page, which loses
// every character outside it; these go through UTF-8 on every platform (on POSIX the
// bytes pass unchanged).

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

inline std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// With '/' between the parts on every platform, as in a zip entry's or a class's name.
inline std::string genericUtf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace qv
