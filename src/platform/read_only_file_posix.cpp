// The POSIX side of the read-only file: open, fstat, pread.

#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <cstdint>
#include <utility>

namespace qv {
namespace {

// Wraps errno as a portable error_code; it must be called straight after the failing call, before
// anything else can overwrite errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file, std::error_code& error)
{
    const std::string& name = file.native();
    // c_str() would stop at an embedded NUL and name a different path, so such a name, like an
    // empty one, is refused as "no such file" before any system call.
    if (name.empty() || name.find('\0') != std::string::npos) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return std::nullopt;
    }
    // Non-blocking: opening a named pipe without a writer returns at once.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = lastError();
        return std::nullopt;
    }
    // The descriptor is owned from here on, so every early return below closes it through the
    // destructor.
    ReadOnlyFile opened(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = lastError();
        return std::nullopt;
    }
    // Only regular files pass: a directory gives is_a_directory, and a pipe, device or socket
    // gives invalid_argument.
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return std::nullopt;
    }
    // Success clears any error the caller passed in.
    error.clear();
    return opened;
}

// -1 marks a moved-from or closed object, whose destructor then closes nothing.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    // Without this guard a self-move would close the very descriptor it then takes back.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() { close(); }

void ReadOnlyFile::close()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
}

std::optional<std::uint64_t> ReadOnlyFile::size() const
{
    struct stat info {};
    // Asked anew on each call, so a file that grows or shrinks after opening reports its current
    // size.
    if (::fstat(static_cast<int>(handle_), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::ptrdiff_t ReadOnlyFile::read(std::span<std::uint8_t> buffer)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
        // A read interrupted by a signal is restarted. Any other failure returns -1 with errno
        // set, and 0 means end of file.
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

std::ptrdiff_t ReadOnlyFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    for (;;) {
        // pread neither uses nor moves the file position, which is why this can be const and why
        // it does not disturb read().
        const ssize_t n = ::pread(static_cast<int>(handle_), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

}  // namespace qv
