/*
 * Builds the fraction and the list pick on the one integer draw from the host.
 */
#include <stdexcept>

#include "host/native.h"
#include "host/natives.h"
#include "shared/position.h"

namespace tamberlo {

int32_t RandomInt(int32_t low, int32_t high) {
  return Invoke<int32_t>(natives::kRandomInt, low, high);
}

float RandomFloat() {
  // A draw of 2500 gives 0.25.
  return static_cast<float>(RandomInt(0, 10000)) * 0.0001f;
}

const std::string* RandomElement(const std::vector<std::string>& list) {
  if (list.empty()) return nullptr;
  int32_t index = RandomInt(0, static_cast<int32_t>(list.size()));
  // Checked before the cast so that a negative draw fails with this message; at() catches an index
  // past the end.
  if (index < 0) throw std::out_of_range(kRandomIndexOutOfRange);
  return &list.at(static_cast<size_t>(index));
}

}  // namespace tamberlo
