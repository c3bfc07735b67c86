// The POSIX side of the replacement of a file: O_EXCL | O_NOFOLLOW, fsync, rename.

#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {
namespace {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Whether the user may write the file. The superuser may write any file, so for it the
// file's own bits decide: a file that grants nobody writing is not meant to be written.
bool mayWrite(const std::filesystem::path& file, const struct stat& status)
{
    if (::geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes over the file's content where it stands: for what is no regular file (a device,
// a named pipe, which is not waited for when nobody reads it), and for a file whose
// folder takes no new one. A regular file is cut to the new length only after the new
// bytes are written over the old ones, so a failed write leaves no empty file.
bool writeInPlace(const std::filesystem::path& file, std::string_view bytes, bool regular)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int flags = ::fcntl(fd, F_GETFL);
    bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, bytes);
    if (regular)
        written = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

}  // namespace

bool replaceFileContent(const std::filesystem::path& file, std::string_view bytes)
{
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return false;
    if (exists && !S_ISREG(old.st_mode))
        return writeInPlace(file, bytes, false);  // never replaced by a regular file
    if (exists && !mayWrite(file, old))
        return false;  // left as it is

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // A stale temporary file of an earlier run goes first, and the new one is created
    // afresh, never opened through a link, so that nothing else is written through it.
    ::unlink(temporary.c_str());
    // Readable by the user alone until it has the old file's mode.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0) {
        // A folder that takes no new file still lets a writable file in it be written.
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
            return writeInPlace(file, bytes, true);
        return false;  // nothing was created, so there is nothing to remove
    }
    if (exists) {
        // The new file keeps the old one's owner and mode where the user may set them.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // another user's file: the new one is the user's own
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace qv
