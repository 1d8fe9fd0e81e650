// KeyboardState: per key, when the last keyboard message came and what it said.
//
// The host may deliver messages on another thread than the script's. Every
// field is a 32-bit value written and read as one relaxed atomic access, with
// no lock, so a record read while a message arrives may mix two messages.
#pragma once

#include <atomic>
#include <cstdint>

namespace tamberlo {

struct KeyRecord {
  std::atomic<uint32_t> time{0};  // tick count of the last message
  std::atomic<uint32_t> altHeld{0};
  std::atomic<uint32_t> wasDown{0};
  std::atomic<uint32_t> isUp{0};
};

inline constexpr uint32_t kKeyCount = 255;

extern KeyRecord KeyboardState[kKeyCount];

// The host's keyboard handler: records the message of keys 0 to 254.
void OnKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t isExtended,
                       int32_t isWithAlt, int32_t wasDownBefore, int32_t isUpNow);

// True when `key` was released less than 100 ms ago; with `reset`, a true
// answer clears the key's record so the same release is not reported again.
bool IsKeyJustUp(uint32_t key, bool reset);

}  // namespace tamberlo
