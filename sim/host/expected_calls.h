// Expected host calls: a test writes the natives (and waits) it expects, in
// order, and compares them with what a TestHost recorded. An argument is
// expected as a value encoded as the plugin encodes it, as a text behind a
// pointer, or as anything.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "host/native.h"
#include "sim/host/test_host.h"

namespace tamberlo::sim {

class ExpectedArg {
 public:
  template <typename T>
  requires(std::is_arithmetic_v<T> || std::is_pointer_v<T>) ExpectedArg(T value)
      : value_(native_detail::EncodeArg(value)) {}  // NOLINT: implicit by design
  static ExpectedArg Text(std::string text);
  static ExpectedArg Any();

  bool Matches(uint64_t slot) const;
  std::string Describe() const;

 private:
  enum class Kind { kValue, kText, kAny };
  ExpectedArg() = default;
  Kind kind_ = Kind::kValue;
  uint64_t value_ = 0;
  std::string text_;
};

struct ExpectedCall {
  static ExpectedCall Wait(uint32_t ms);

  NativeHash hash = 0;
  std::vector<ExpectedArg> args;
  bool isWait = false;
  uint32_t waitMs = 0;
};

// The natives and waits of `events` (registrations are skipped) compared with
// `expected`: an empty text when they agree, else what differs first.
std::string CompareCalls(const std::vector<HostEvent>& events,
                         const std::vector<ExpectedCall>& expected);

}  // namespace tamberlo::sim
