// The digests a signed jar's manifest gives, against the test vectors of FIPS 180 and
// RFC 4648, and a million bytes that take many blocks.

#include <gtest/gtest.h>

#include "classlib/formats/digests.h"

namespace qv {
namespace {

// Reinterprets the string's chars as unsigned bytes, so a char above 0x7F keeps its value.
Bytes bytesOf(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Writes lowercase hex, high nibble first: 0xe3 gives "e3". A 32-byte SHA-256 digest gives 64
// characters and a 20-byte SHA-1 digest gives 40.
template <std::size_t N>
std::string hex(const std::array<std::uint8_t, N>& digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : digest)
        (out += digits[b >> 4]) += digits[b & 15];
    return out;
}

TEST(Digests, KnownVectors)
{
    // This input is 56 bytes. Adding the 0x80 byte and the 8-byte length makes 65 bytes, more than
    // one 64-byte block, so the padding spills into a second block.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // 1000000 bytes fill 15625 whole 64-byte blocks, and the padding adds one more.
    const std::string million(1000000, 'a');
    EXPECT_EQ(hex(sha256(bytesOf(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256(bytesOf("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256(bytesOf(twoBlocks))), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex(sha256(bytesOf(million))), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(hex(sha1(bytesOf(""))), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hex(sha1(bytesOf("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hex(sha1(bytesOf(twoBlocks))), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(hex(sha1(bytesOf(million))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // Inputs of 1, 2 and 3 bytes (mod 3) end with two, one and no '=' padding characters.
    for (const auto& [text, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}})
        EXPECT_EQ(base64(bytesOf(text)), encoded) << text;
}

}  // namespace
}  // namespace qv
