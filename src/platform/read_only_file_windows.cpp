// The Windows side of the read-only file: CreateFileW, ReadFile at an offset.

#include "platform/read_only_file.h"

#include <windows.h>

#include <cstdint>
#include <utility>

namespace qv {
namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// INVALID_HANDLE_VALUE, the handle value CreateFileW fails with.
constexpr std::intptr_t kNoHandle = -1;

// ReadFile takes at most a DWORD of bytes at a time.
DWORD chunkOf(std::size_t size) { return static_cast<DWORD>(size < 0x40000000u ? size : 0x40000000u); }

}  // namespace

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file, std::error_code& error)
{
    const std::wstring& name = file.native();
    if (name.empty() || name.find(L'\0') != std::wstring::npos) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return std::nullopt;
    }
    // Others may go on reading, writing, renaming or deleting the file meanwhile, as on
    // POSIX. Without FILE_FLAG_BACKUP_SEMANTICS a directory fails to open.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        std::error_code ec;
        if (code == ERROR_ACCESS_DENIED && std::filesystem::is_directory(file, ec))
            error = std::make_error_code(std::errc::is_a_directory);
        else if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        else
            error = {static_cast<int>(code), std::system_category()};
        return std::nullopt;
    }
    ReadOnlyFile opened(reinterpret_cast<std::intptr_t>(handle));
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        error = std::make_error_code(std::errc::invalid_argument);  // a pipe, a console, a device
        return std::nullopt;
    }
    error.clear();
    return opened;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() { close(); }

void ReadOnlyFile::close()
{
    if (handle_ != kNoHandle)
        ::CloseHandle(handleOf(handle_));
    handle_ = kNoHandle;
}

std::optional<std::uint64_t> ReadOnlyFile::size() const
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handleOf(handle_), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::ptrdiff_t ReadOnlyFile::read(std::span<std::uint8_t> buffer)
{
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), buffer.data(), chunkOf(buffer.size()), &got, nullptr))
        return -1;
    return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t ReadOnlyFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    // A read with an offset moves the file's position; readAt callers never mix it with read.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), buffer.data(), chunkOf(buffer.size()), &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace qv
