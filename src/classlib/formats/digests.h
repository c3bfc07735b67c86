#pragma once
// The message digests a signed jar's manifest gives its entries (SHA-256, SHA-1), and
// the base64 text the manifest writes them in.

#include <array>
#include <cstdint>
#include <string>

#include "classlib/formats/byte_reader.h"

namespace qv {

std::array<std::uint8_t, 32> sha256(Bytes data);
std::array<std::uint8_t, 20> sha1(Bytes data);
std::string base64(Bytes data);

}  // namespace qv
