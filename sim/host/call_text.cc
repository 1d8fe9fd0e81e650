/*
 * Turns recorded host events into text, one string per event in the same order. A native call
 * becomes its hash and its arguments, each printed by ArgText according to a kind letter that
 * EventText finds under the hash.
 */
#include "sim/host/call_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace tamberlo::sim {
namespace {

std::string Hex(uint64_t value, int digits) {
  char text[24];
  // The digits are a minimum, padded with zeros; a longer value is not cut.
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// Number kinds read only the low half of the slot: 0xFFFFFFFF is -1 as 'i' and 0xFFFFFFFF as 'u'.
std::string ArgText(uint64_t slot, char kind) {
  auto low = static_cast<uint32_t>(slot);
  switch (kind) {
    case 'i':
      return std::to_string(static_cast<int32_t>(low));
    case 'u':
      return Hex(low, 8);
    case 'f': {
      float value;
      std::memcpy(&value, &low, sizeof value);
      return FloatText(value);
    }
    case 'b':
      return low != 0 ? "1" : "0";
    case 't': {
      const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(slot));
      return text != nullptr ? text : "(null)";
    }
    case 'p':
      // The address is left out, since it could differ between otherwise equal runs.
      return "&";
    default:
      return Hex(slot, 16);
  }
}

}  // namespace

std::string FloatText(float value) {
  char text[32];
  // Writes the shortest digits that read back as the same float, with no closing null, so the end
  // comes from result.ptr.
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string EventText(const HostEvent& event, const ArgKinds& kinds) {
  switch (event.kind) {
    case HostEvent::Kind::kWait:
      return "wait " + std::to_string(event.waitMs);
    case HostEvent::Kind::kScriptRegister:
      return "scriptRegister";
    case HostEvent::Kind::kScriptUnregister:
      return "scriptUnregister";
    case HostEvent::Kind::kKeyboardRegister:
      return "keyboardHandlerRegister";
    case HostEvent::Kind::kKeyboardUnregister:
      return "keyboardHandlerUnregister";
    case HostEvent::Kind::kNative:
      break;
  }
  auto found = kinds.find(event.hash);
  std::string_view letters = found != kinds.end() ? std::string_view(found->second) : "";
  std::string text = Hex(event.hash, 16) + "(";
  for (size_t i = 0; i < event.args.size(); ++i) {
    if (i > 0) text += ", ";
    // Arguments beyond the known letters print as full slots: with "if" and three arguments, the
    // third is 16 hex digits.
    text += ArgText(event.args[i], i < letters.size() ? letters[i] : 'x');
  }
  return text + ")";
}

std::vector<std::string> EventTexts(const std::vector<HostEvent>& events, const ArgKinds& kinds) {
  std::vector<std::string> texts;
  texts.reserve(events.size());
  for (const HostEvent& event : events) texts.push_back(EventText(event, kinds));
  return texts;
}

}  // namespace tamberlo::sim
