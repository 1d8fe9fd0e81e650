// Area hashes: the game's 32-bit names of districts and town areas. The
// catalogs hold them as signed integers, so every map keyed by them sorts
// 0x80000000 and above before 0x00000000.
#pragma once

#include <cstdint>
#include <map>

namespace tamberlo {

using AreaHash = int32_t;

// Area hashes are written in unsigned hex; this keeps their bits as a signed key.
constexpr AreaHash ToAreaHash(uint32_t hash) {
  return static_cast<AreaHash>(hash);
}

// An ordered map keyed by area hash, compared as signed integers.
template <typename T>
using AreaMap = std::map<AreaHash, T>;

}  // namespace tamberlo
