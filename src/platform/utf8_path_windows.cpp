// On Windows a path is UTF-16: the conversions go through the Windows API, which replaces
// what cannot be converted rather than failing.

#include "platform/utf8_path.h"

#include "platform/windows_text.h"

namespace qv {

std::filesystem::path pathFromUtf8(std::string_view text) { return std::filesystem::path(windows::wideFromUtf8(text)); }

std::string utf8Of(const std::filesystem::path& path) { return windows::utf8FromWide(path.native()); }

std::string genericUtf8Of(const std::filesystem::path& path) { return windows::utf8FromWide(path.generic_wstring()); }

}  // namespace qv
