#pragma once
// The one way the readers of binary formats read untrusted bytes: fields of either byte
// order (class files and the image's locations are big-endian, zip archives little-endian,
// the runtime image's tables in the order of the machine that wrote them) and sub-ranges.
// Every read checks that its bytes are there first and throws FormatError instead of
// reading past the end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace qv {

// A malformed binary input; the reader of the format adds which file it was.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::span<const std::uint8_t>;

enum class ByteOrder { Big, Little };

[[noreturn]] inline void throwTruncated(std::size_t size, std::size_t at, std::size_t count)
{
    throw FormatError("truncated: " + std::to_string(count) + " bytes needed at offset " + std::to_string(at) + ", " +
                      std::to_string(at > size ? 0 : size - at) + " left");
}

// Throws FormatError unless `count` bytes from `at` lie within `size` bytes.
inline void requireBytes(std::size_t size, std::size_t at, std::size_t count)
{
    if (at > size || count > size - at) [[unlikely]]
        throwTruncated(size, at, count);
}

// The unsigned value of the `size` bytes (at most 8) at `at` of `bytes`, in `order`.
inline std::uint64_t readUnsigned(Bytes bytes, std::size_t at, std::size_t size, ByteOrder order = ByteOrder::Big)
{
    requireBytes(bytes.size(), at, size);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v = v << 8 | bytes[at + (order == ByteOrder::Big ? i : size - 1 - i)];
    return v;
}

inline std::uint16_t readU2(Bytes bytes, std::size_t at, ByteOrder order = ByteOrder::Big)
{
    return static_cast<std::uint16_t>(readUnsigned(bytes, at, 2, order));
}
inline std::uint32_t readU4(Bytes bytes, std::size_t at, ByteOrder order = ByteOrder::Big)
{
    return static_cast<std::uint32_t>(readUnsigned(bytes, at, 4, order));
}
inline std::uint64_t readU8(Bytes bytes, std::size_t at, ByteOrder order = ByteOrder::Big)
{
    return readUnsigned(bytes, at, 8, order);
}

// `count` bytes of `bytes` from `at`.
inline Bytes subBytes(Bytes bytes, std::size_t at, std::size_t count)
{
    requireBytes(bytes.size(), at, count);
    return bytes.subspan(at, count);
}

// Reads fields one after another.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes, ByteOrder order = ByteOrder::Big) : bytes_(bytes), order_(order) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t u1() { return static_cast<std::uint8_t>(next(1)); }
    std::uint16_t u2() { return static_cast<std::uint16_t>(next(2)); }
    std::uint32_t u4() { return static_cast<std::uint32_t>(next(4)); }
    std::uint64_t u8() { return next(8); }
    Bytes take(std::size_t n)
    {
        const Bytes part = subBytes(bytes_, pos_, n);
        pos_ += n;
        return part;
    }
    void skip(std::size_t n)
    {
        requireBytes(bytes_.size(), pos_, n);
        pos_ += n;
    }

private:
    std::uint64_t next(std::size_t size)
    {
        const std::uint64_t v = readUnsigned(bytes_, pos_, size, order_);
        pos_ += size;
        return v;
    }

    Bytes bytes_;
    ByteOrder order_;
    std::size_t pos_ = 0;
};

}  // namespace qv
