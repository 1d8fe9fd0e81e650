// Typed native calls.
//
// Invoke<Result>(hash, args...) encodes each argument into one 64-bit slot,
// makes the call through the host and decodes the result from the returned
// slots, so a call site reads like the native's row in a table:
//
//   Vector3 p = Invoke<Vector3>(natives::kEntityPosition, entity, true, false);
//
// Arguments: 32-bit integers (handles, hashes) are zero-extended, a float keeps
// its bit pattern in the low half, a bool is 0 or 1, a pointer fills the slot
// and a 64-bit integer is pushed whole (-1 is all ones). Other types (double,
// 8- and 16-bit integers) do not compile: say which width the native takes.
//
// Results: void; a 32-bit integer, bool or float from the low half of slot 0;
// a 64-bit integer from slot 0; a Vector3 copied whole from slots 0 to 2.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/host.h"
#include "host/natives.h"
#include "host/vector3.h"

namespace tamberlo {

namespace native_detail {

template <typename T>
inline constexpr bool kUnsupported = false;

template <typename T>
uint64_t EncodeArg(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? 1 : 0;
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) {
    return static_cast<uint32_t>(value);
  } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
    return static_cast<uint64_t>(value);
  } else {
    static_assert(kUnsupported<T>,
                  "a native argument is a 32/64-bit integer, float, bool or pointer");
    return 0;
  }
}

template <typename R>
R DecodeResult(const uint64_t* slots) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, bool>) {
    return static_cast<uint32_t>(slots[0]) != 0;
  } else if constexpr (std::is_same_v<R, float>) {
    auto bits = static_cast<uint32_t>(slots[0]);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  } else if constexpr (std::is_integral_v<R> && sizeof(R) == 4) {
    return static_cast<R>(static_cast<uint32_t>(slots[0]));
  } else if constexpr (std::is_integral_v<R> && sizeof(R) == 8) {
    return static_cast<R>(slots[0]);
  } else if constexpr (std::is_same_v<R, Vector3>) {
    Vector3 value;
    std::memcpy(&value, slots, sizeof value);
    return value;
  } else {
    static_assert(kUnsupported<R>,
                  "a native result is void, a 32/64-bit integer, bool, float or Vector3");
  }
}

}  // namespace native_detail

template <typename R = void, typename... Args>
R Invoke(NativeHash hash, Args... args) {
  nativeInit(hash);
  (nativePush64(native_detail::EncodeArg(args)), ...);
  return native_detail::DecodeResult<R>(nativeCall());
}

// `natives::kTextValue` with (10, "LITERAL_STRING", text): the 64-bit text value that
// display natives take.
inline uint64_t WrapText(const char* text) {
  return Invoke<uint64_t>(natives::kTextValue, 10, "LITERAL_STRING", text);
}

}  // namespace tamberlo
