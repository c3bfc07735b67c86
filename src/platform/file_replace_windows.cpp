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

// Writes over the file's content where it stands, for a file whose folder takes no new
// one. The file is cut to the new length only after the new bytes are written.
bool writeInPlace(const std::filesystem::path& file, std::string_view bytes)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeAll(handle, bytes) && ::SetEndOfFile(handle) && ::FlushFileBuffers(handle);
    return ::CloseHandle(handle) != 0 && written;
}

// Whether the user may write the file: its read-only attribute and its access list say so
// by letting it be opened for writing, which changes nothing.
bool mayWrite(const std::filesystem::path& file)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError() != ERROR_ACCESS_DENIED;  // held open by another program: the move decides
    ::CloseHandle(handle);
    return true;
}

}  // namespace

bool replaceFileContent(const std::filesystem::path& file, std::string_view bytes)
{
    const DWORD old = ::GetFileAttributesW(file.c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists && ((old & FILE_ATTRIBUTE_DIRECTORY) || !mayWrite(file)))
        return false;  // a file the user may not write is left as it is
    std::filesystem::path temporary = file;
    temporary += L".tmp";
    // A stale temporary file of an earlier run goes first; the new one is created afresh
    // (CREATE_NEW fails on anything already there, a link included).
    ::DeleteFileW(temporary.c_str());
    const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder that takes no new file still lets a writable file in it be written.
        if (exists && ::GetLastError() == ERROR_ACCESS_DENIED)
            return writeInPlace(file, bytes);
        return false;  // nothing was created, so there is nothing to remove
    }
    const bool written = writeAll(handle, bytes) && ::FlushFileBuffers(handle);
    const bool closed = ::CloseHandle(handle) != 0;
    if (written && closed) {
        // A virus scanner or the indexer may hold the fresh file for a moment.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                if (exists)
                    ::SetFileAttributesW(file.c_str(), old);  // hidden, archive and the like, as they were
                return true;
            }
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
