// The Windows side of the replacement of a file: CREATE_NEW, FlushFileBuffers, then
// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.

#include "platform/file_replace.h"

#include <windows.h>

namespace qv {
namespace {

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(bytes.size() < 0x40000000u ? bytes.size() : 0x40000000u);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool replaceFileContent(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::path temporary = file;
    temporary += L".tmp";
    // A stale temporary file of an earlier run goes first; the new one is created afresh
    // (CREATE_NEW fails on anything already there, a link included).
    ::DeleteFileW(temporary.c_str());
    const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;  // nothing was created, so there is nothing to remove
    const bool written = writeAll(handle, bytes) && ::FlushFileBuffers(handle);
    const bool closed = ::CloseHandle(handle) != 0;
    if (written && closed) {
        // A virus scanner or the indexer may hold the fresh file for a moment.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return true;
            const DWORD error = ::GetLastError();
            if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
                break;
            ::Sleep(50);
        }
    }
    ::DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace qv
