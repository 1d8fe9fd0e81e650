// Jenkins one-at-a-time hash of a text with its ASCII letters folded to lower
// case: the game's hash of names, as the simulated host answers NameHash and
// as tests compute expected keys.
#pragma once

#include <cstdint>
#include <string_view>

namespace tamberlo::sim {

constexpr uint32_t JenkinsHash(std::string_view text) {
  uint32_t hash = 0;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash += static_cast<uint8_t>(c);
    hash += hash << 10;
    hash ^= hash >> 6;
  }
  hash += hash << 3;
  hash ^= hash >> 11;
  hash += hash << 15;
  return hash;
}

}  // namespace tamberlo::sim
