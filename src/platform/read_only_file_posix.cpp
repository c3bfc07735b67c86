// The POSIX side of the read-only file and its mapping: open, fstat, pread, mmap.

#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <cstdint>
#include <utility>

namespace qv {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file, std::error_code& error)
{
    const std::string& name = file.native();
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
    ReadOnlyFile opened(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = lastError();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return std::nullopt;
    }
    error.clear();
    return opened;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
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
    if (::fstat(static_cast<int>(handle_), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::ptrdiff_t ReadOnlyFile::read(std::span<std::uint8_t> buffer)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

std::ptrdiff_t ReadOnlyFile::readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    for (;;) {
        const ssize_t n = ::pread(static_cast<int>(handle_), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

std::optional<MappedRegion> MappedRegion::map(const ReadOnlyFile& file, std::uint64_t size, std::error_code& error)
{
    error.clear();
    if (size == 0)
        return MappedRegion(nullptr, 0);  // mmap refuses empty files; an empty range serves
    if (size > SIZE_MAX) {
        error = std::make_error_code(std::errc::value_too_large);
        return std::nullopt;
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, static_cast<int>(file.nativeHandle()), 0);
    if (data == MAP_FAILED) {
        error = lastError();
        return std::nullopt;
    }
    return MappedRegion(static_cast<const std::uint8_t*>(data), size);
}

void MappedRegion::unmap()
{
    if (data_)
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

void MappedRegion::release(std::span<const std::uint8_t> range) const
{
    if (range.empty() || range.data() < data_ || range.data() + range.size() > data_ + size_)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(range.data()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(range.data() + range.size());
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace qv
