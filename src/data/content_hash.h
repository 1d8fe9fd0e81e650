// ContentHash: a 64-bit FNV-1a hash of bytes, to tell two versions of a small
// file apart without keeping the older one. Fed piece by piece (each call
// continuing from the last result), it gives the hash of the whole.
#pragma once

#include <cstdint>
#include <string_view>

namespace tamberlo {

inline constexpr uint64_t kContentHashStart = 0xCBF29CE484222325ULL;

constexpr uint64_t ContentHash(std::string_view bytes, uint64_t hash = kContentHashStart) {
  for (char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

static_assert(ContentHash("") == kContentHashStart);
static_assert(ContentHash("b", ContentHash("a")) == ContentHash("ab"));

}  // namespace tamberlo
