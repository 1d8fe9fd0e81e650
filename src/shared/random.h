// Random helpers shared by the spawner and horse creation. Every random number
// comes from the host's random natives; the plugin has no generator of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamberlo {

// The host's random integer from `low` up to, but not including, `high`.
int32_t RandomInt(int32_t low, int32_t high);
// RandomInt(0, 10000) times 0.0001: [0, 1) in steps of 0.0001.
float RandomFloat();
// The message of RandomElement's failure.
inline constexpr const char* kRandomIndexOutOfRange = "random element index out of range";
// A random element of the list (owned by the caller's source); nullptr for an
// empty list, and then no number is drawn. Throws std::out_of_range when the
// host's draw lies outside the list.
const std::string* RandomElement(const std::vector<std::string>& list);

}  // namespace tamberlo
