/*
 * Checks what a host recorded against a test's expected calls and words the first difference.
 * CompareCalls keeps just the natives and waits, then walks both lists in step; Matches decides
 * each pair, and the two Describe overloads put a pair that disagrees into the message.
 */
#include "sim/host/expected_calls.h"

#include <cstdio>
#include <cstring>

namespace tamberlo::sim {
namespace {

std::string Hex(uint64_t value) {
  // Leading zeros are dropped, so a slot holding 10 reads 0xA.
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string Describe(const HostEvent& event) {
  if (event.kind == HostEvent::Kind::kWait) return "wait(" + std::to_string(event.waitMs) + ")";
  std::string text = Hex(event.hash) + "(";
  for (size_t i = 0; i < event.args.size(); ++i) text += (i > 0 ? ", " : "") + Hex(event.args[i]);
  return text + ")";
}

std::string Describe(const ExpectedCall& call) {
  if (call.isWait) return "wait(" + std::to_string(call.waitMs) + ")";
  std::string text = Hex(call.hash) + "(";
  for (size_t i = 0; i < call.args.size(); ++i)
    text += (i > 0 ? ", " : "") + call.args[i].Describe();
  return text + ")";
}

bool Matches(const HostEvent& event, const ExpectedCall& call) {
  if (call.isWait) return event.kind == HostEvent::Kind::kWait && event.waitMs == call.waitMs;
  // The counts must agree exactly, so a surplus trailing argument is a mismatch; the loop below
  // also relies on it, as it indexes both lists with one i.
  if (!event.IsNative(call.hash) || event.args.size() != call.args.size()) return false;
  for (size_t i = 0; i < call.args.size(); ++i) {
    if (!call.args[i].Matches(event.args[i])) return false;
  }
  return true;
}

}  // namespace

ExpectedArg ExpectedArg::Text(std::string text) {
  ExpectedArg arg;
  arg.kind_ = Kind::kText;
  arg.text_ = std::move(text);
  return arg;
}

ExpectedArg ExpectedArg::Any() {
  ExpectedArg arg;
  arg.kind_ = Kind::kAny;
  return arg;
}

bool ExpectedArg::Matches(uint64_t slot) const {
  switch (kind_) {
    case Kind::kValue:
      // The whole 64-bit slot must be equal; floats get no tolerance.
      return slot == value_;
    case Kind::kText: {
      // The slot is followed when the lists are compared, not when the call was recorded, so the
      // text must still be alive and unchanged then. A null pointer matches no text, not even an
      // empty one.
      const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(slot));
      return text != nullptr && text_ == text;
    }
    case Kind::kAny:
      return true;
  }
  return false;
}

std::string ExpectedArg::Describe() const {
  switch (kind_) {
    case Kind::kValue:
      return Hex(value_);
    case Kind::kText:
      return "\"" + text_ + "\"";
    case Kind::kAny:
      return "_";
  }
  return "?";
}

ExpectedCall ExpectedCall::Wait(uint32_t ms) {
  ExpectedCall call;
  call.isWait = true;
  call.waitMs = ms;
  return call;
}

std::string CompareCalls(const std::vector<HostEvent>& events,
                         const std::vector<ExpectedCall>& expected) {
  std::vector<const HostEvent*> calls;
  for (const HostEvent& event : events) {
    if (event.kind == HostEvent::Kind::kNative || event.kind == HostEvent::Kind::kWait)
      calls.push_back(&event);
  }
  // Runs to the end of the longer list, so a surplus on either side is found. With three calls
  // recorded and two expected that agree, i = 2 reports "call 2: unexpected ...". Skipped
  // registrations do not count in the number.
  for (size_t i = 0; i < calls.size() || i < expected.size(); ++i) {
    if (i >= calls.size())
      return "call " + std::to_string(i) + ": expected " + Describe(expected[i]) + ", got nothing";
    if (i >= expected.size())
      return "call " + std::to_string(i) + ": unexpected " + Describe(*calls[i]);
    if (!Matches(*calls[i], expected[i])) {
      return "call " + std::to_string(i) + ": expected " + Describe(expected[i]) + ", got " +
             Describe(*calls[i]);
    }
  }
  return "";
}

}  // namespace tamberlo::sim
