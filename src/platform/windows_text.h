#pragma once
// UTF-8 and the wide characters of the Windows API, for the Windows side of the seam only.

#include <string>
#include <string_view>

namespace qv::windows {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace qv::windows
