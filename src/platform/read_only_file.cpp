// The parts of the read-only file and its mapping that are the same on every platform.

#include "platform/read_only_file.h"

#include <utility>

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

MappedRegion::MappedRegion(MappedRegion&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

MappedRegion& MappedRegion::operator=(MappedRegion&& other) noexcept
{
    if (this != &other) {
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedRegion::~MappedRegion() { unmap(); }

}  // namespace qv
