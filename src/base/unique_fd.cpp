/*
 * Owns a POSIX descriptor and opens files for reading, checking the type of the descriptor
 * actually opened before handing it out.
 */
#include "base/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

bool UniqueFd::close()
{
    if (fd_ < 0)
        return true;
    const int rc = ::close(fd_);
    // The descriptor is reset even when close fails, so the destructor never closes the same
    // number twice.
    fd_ = -1;
    return rc == 0;
}

UniqueFd openRegularFile(const std::string& path)
{
    // A NUL would cut the C string short and open a different path.
    if (path.empty() || path.find('\0') != std::string::npos) {
        errno = ENOENT;
        return {};
    }
    // Non-blocking: opening a named pipe without a writer returns at once.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        return {};
    struct stat info {};
    // fstat on the descriptor checks the file that was opened, not whatever the path names later.
    if (::fstat(fd.get(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    return fd;
}

}  // namespace qv
