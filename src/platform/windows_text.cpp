/*
 * Converts between UTF-8 and UTF-16 by calling each Windows conversion twice: once without a
 * buffer to learn the length, then into a string of that length. Empty input returns empty without
 * a call, and a failed length query gives an empty string too.
 */
#include "platform/windows_text.h"

#include <windows.h>

namespace qv::windows {

std::wstring wideFromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    // The length is passed explicitly rather than as -1, so no terminating NUL is counted or
    // written.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                              nullptr);
    return utf8;
}

}  // namespace qv::windows
