/*
 * Passes floats and vectors through a native call's raw slots by copying their bits, not
 * converting their values: 1.0f travels as 0x3F800000.
 */
#include "sim/world/native_call.h"

#include <cstring>

namespace tamberlo::sim {

float NativeCall::FloatArg(size_t i) const {
  // Only the low 32 bits of the argument count.
  auto bits = static_cast<uint32_t>(Arg(i));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void NativeCall::ReturnFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  results_[0] = bits;
}

void NativeCall::ReturnVector(const Vector3& value) {
  std::memcpy(results_, &value, sizeof value);
}

void NativeCall::ClearResults() {
  std::memset(results_, 0, sizeof results_);
}

}  // namespace tamberlo::sim
