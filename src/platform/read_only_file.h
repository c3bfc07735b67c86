#pragma once
// A regular file opened for reading, closed when the object goes.
//
// Opening never blocks and takes regular files only: a directory, a named pipe or a
// device fails at once (a pipe without a writer would otherwise stop the program for
// good, and a device may never end). Links are followed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace qv {

class ReadOnlyFile {
public:
    // Empty when the file cannot be opened; `error` says why (std::errc::is_a_directory
    // or std::errc::invalid_argument for what is not a regular file).
    static std::optional<ReadOnlyFile> open(const std::filesystem::path& file, std::error_code& error);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // The file's size now; empty on an error.
    std::optional<std::uint64_t> size() const;
    // Reads from the current position: the count read (0 at the end), or -1 on an error.
    std::ptrdiff_t read(std::span<std::uint8_t> buffer);
    // Reads from `offset` without moving the position: the count read, or -1 on an error.
    std::ptrdiff_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    // Reads exactly `buffer.size()` bytes from `offset`; false on an error or a short file.
    bool readFullyAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

    std::intptr_t nativeHandle() const { return handle_; }

private:
    explicit ReadOnlyFile(std::intptr_t handle) : handle_(handle) {}
    void close();
    std::intptr_t handle_;
};

}  // namespace qv
