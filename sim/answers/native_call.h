// NativeCall: one native call as a host hands it to whatever answers it (a
// test's handler or the natives' answers): the pushed argument slots and the result
// slots that nativeCall gives back to the plugin. Portable: any host can fill
// one with Begin/Push and read Results().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/native.h"
#include "host/vector3.h"

namespace tamberlo::sim {

class NativeCall {
 public:
  static constexpr size_t kMaxArgs = 32;
  static constexpr size_t kResultSlots = 8;

  NativeHash hash = 0;

  size_t ArgCount() const { return argCount_; }
  uint64_t Arg(size_t i) const { return i < argCount_ ? args_[i] : 0; }
  int32_t IntArg(size_t i) const { return static_cast<int32_t>(static_cast<uint32_t>(Arg(i))); }
  uint32_t UIntArg(size_t i) const { return static_cast<uint32_t>(Arg(i)); }
  float FloatArg(size_t i) const {
    auto bits = static_cast<uint32_t>(Arg(i));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  bool BoolArg(size_t i) const { return static_cast<uint32_t>(Arg(i)) != 0; }
  template <typename T>
  T* PtrArg(size_t i) const {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(Arg(i)));
  }
  const char* TextArg(size_t i) const { return PtrArg<const char>(i); }

  void ReturnInt(int32_t value) { results_[0] = static_cast<uint32_t>(value); }
  void ReturnBool(bool value) { results_[0] = value ? 1 : 0; }
  void ReturnFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    results_[0] = bits;
  }
  void Return64(uint64_t value) { results_[0] = value; }
  void ReturnVector(const Vector3& value) { std::memcpy(results_, &value, sizeof value); }

  // For a host: start a call (no arguments, zero results), append one
  // argument (past kMaxArgs they are dropped), and the slots to hand back.
  void Begin(NativeHash h) {
    hash = h;
    argCount_ = 0;
  }
  void Push(uint64_t value) {
    if (argCount_ < kMaxArgs) args_[argCount_++] = value;
  }
  void ClearResults() { std::memset(results_, 0, sizeof results_); }
  uint64_t* Results() { return results_; }
  const uint64_t* ArgSlots() const { return args_; }

 private:
  uint64_t args_[kMaxArgs] = {};
  size_t argCount_ = 0;
  uint64_t results_[kResultSlots] = {};
};

using NativeHandler = std::function<void(NativeCall&)>;

}  // namespace tamberlo::sim
