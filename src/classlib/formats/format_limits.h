#pragma once
// Bounds on what the bytes of a class library may make the readers allocate. No class file
// or resource of a real library comes near them; a corrupt header that claims more is
// refused before a buffer of its claimed size is made.

#include <cstdint>

namespace qv {

// The largest class file, resource or archive entry read.
inline constexpr std::uint64_t kMaxEntrySize = 256u << 20;

// The largest central directory of a zip archive read: about eight million entries, far
// beyond any real jar.
inline constexpr std::uint64_t kMaxZipDirectorySize = 1u << 30;

// Deflate cannot shrink data more than about 1032 to 1: a size claimed beyond this ratio
// of the compressed size, plus a little slack for tiny entries, is corrupt.
inline constexpr std::uint64_t kMaxDeflateRatio = 1100;
inline constexpr std::uint64_t kDeflateSlack = 64;

// Whether `uncompressed` bytes can have been deflated into `compressed` bytes.
constexpr bool deflatedSizeIsPlausible(std::uint64_t compressed, std::uint64_t uncompressed)
{
    return uncompressed <= compressed * kMaxDeflateRatio + kDeflateSlack;
}

}  // namespace qv
