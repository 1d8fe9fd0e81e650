// FloatBits: a float's bit pattern, as the host's 64-bit slot carries it
// (the low 32 bits, the high half zero), for tests that compare floats
// bit for bit or write the slots a native is given.
#pragma once

#include <cstdint>
#include <cstring>

namespace tamberlo {

inline uint64_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

}  // namespace tamberlo
