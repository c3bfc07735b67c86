// SHA-256 and SHA-1 as FIPS 180-4 gives them, and base64 as RFC 4648 gives it.

#include "classlib/formats/digests.h"

#include "classlib/formats/byte_reader.h"

#include <vector>

namespace qv {
namespace {

// Both rotations assume n is between 1 and 31, since shifting a 32-bit value by 32 is undefined;
// every call in this file passes a constant in that range.
std::uint32_t rotateRight(std::uint32_t x, int n) { return x >> n | x << (32 - n); }
std::uint32_t rotateLeft(std::uint32_t x, int n) { return x << n | x >> (32 - n); }

// The message padded to whole 64-byte blocks: a 1 bit, zeros, and its bit length.
std::vector<std::uint8_t> padded(Bytes data)
{
    // The input is copied so that padding can be appended, and the result is always a whole number
    // of 64-byte blocks, at least one.
    std::vector<std::uint8_t> message(data.begin(), data.end());
    // The bit length is taken before any padding is added, because the trailer encodes the
    // original message length.
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    // Worked sizes: an empty input gets 0x80, 55 zeros and 8 length bytes, which makes 64 bytes. A
    // 55-byte input reaches 56 with the 0x80 alone, so it becomes 64 bytes. A 56-byte input
    // reaches 57, gets zeros up to 120 and then the length, which makes 128 bytes (two blocks).
    message.push_back(0x80);
    while (message.size() % 64 != 56)
        message.push_back(0);
    // The length is written most significant byte first: the shift of 56 emits the top byte and
    // the shift of 0 the lowest.
    for (int shift = 56; shift >= 0; shift -= 8)
        message.push_back(static_cast<std::uint8_t>(bits >> shift));
    return message;
}

// N is the output's byte count and N / 4 the number of words, each written high byte first; for
// example, the word 0x6a09e667 becomes 6a 09 e6 67. It is called with 32 for the eight SHA-256
// words and with 20 for the five SHA-1 words.
template <std::size_t N>
void putWords(const std::uint32_t (&words)[N / 4], std::array<std::uint8_t, N>& out)
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<std::uint8_t>(words[i / 4] >> (24 - 8 * (i % 4)));
}

constexpr std::uint32_t kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
    0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
    0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
    0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
    0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

}  // namespace

std::array<std::uint8_t, 32> sha256(Bytes data)
{
    // The chaining state: each block's compression adds its result into these words, and the final
    // words are the digest.
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::vector<std::uint8_t> message = padded(data);
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = readU4(message, block + 4 * static_cast<std::size_t>(i));
        // Words 16 to 63 of the schedule are each built from four earlier words, so the whole
        // schedule depends only on the current block.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // Here k is the eighth working word, not a round constant; the round constant is
        // kSha256Rounds[i].
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = k + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) +
                                     ((e & f) ^ (~e & g)) + kSha256Rounds[i] + w[i];
            const std::uint32_t t2 =
                (rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The order of assignments matters: each word takes its neighbour's value before that
            // neighbour is overwritten, and t1 and t2 were computed from the values before the
            // shift.
            k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
        }
        // Unsigned addition wraps modulo 2^32, as every sum in the rounds does.
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
    }
    std::array<std::uint8_t, 32> out;
    putWords<32>(h, out);
    return out;
}

std::array<std::uint8_t, 20> sha1(Bytes data)
{
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const std::vector<std::uint8_t> message = padded(data);
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = readU4(message, block + 4 * static_cast<std::size_t>(i));
        // Words 16 to 79 are each the one-bit left rotation of four earlier words XORed together.
        for (int i = 16; i < 80; ++i)
            w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            std::uint32_t f, k;
            // The mixing function and constant change every 20 rounds: rounds 0 to 19 use choice,
            // 20 to 39 use parity, 40 to 59 use majority, and 60 to 79 use parity again.
            if (i < 20)
                f = (b & c) | (~b & d), k = 0x5A827999;
            else if (i < 40)
                f = b ^ c ^ d, k = 0x6ED9EBA1;
            else if (i < 60)
                f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
            else
                f = b ^ c ^ d, k = 0xCA62C1D6;
            const std::uint32_t t = rotateLeft(a, 5) + f + e + k + w[i];
            // Here c takes the rotated b before b is overwritten with a, and e takes d before d
            // changes.
            e = d, d = c, c = rotateLeft(b, 30), b = a, a = t;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
    }
    std::array<std::uint8_t, 20> out;
    putWords<20>(h, out);
    return out;
}

// Each group of up to three input bytes becomes four characters; missing bytes count as zero, and
// their characters are replaced by '='. Example: "M" (0x4D) gives the chunk 0x4D0000, whose
// indices 19 and 16 give "TQ==". An empty input gives an empty string.
std::string base64(Bytes data)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // The second and third bytes are read only when they exist, so a final group of one or two
        // bytes never reads past the input.
        const std::uint32_t chunk = std::uint32_t{data[i]} << 16 |
                                    (i + 1 < data.size() ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                    (i + 2 < data.size() ? data[i + 2] : 0);
        out += alphabet[chunk >> 18 & 63];
        out += alphabet[chunk >> 12 & 63];
        out += i + 1 < data.size() ? alphabet[chunk >> 6 & 63] : '=';
        out += i + 2 < data.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

}  // namespace qv
