// The parts of the read-only file that are the same on every platform.

#include "platform/read_only_file.h"

namespace qv {

bool ReadOnlyFile::readFullyAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    while (!buffer.empty()) {
        const std::ptrdiff_t n = readAt(offset, buffer);
        if (n <= 0)
            return false;
        offset += static_cast<std::uint64_t>(n);
        buffer = buffer.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace qv
