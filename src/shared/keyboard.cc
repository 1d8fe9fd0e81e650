/*
 * Keeps the latest message of each key and answers from it whether the key has just been released.
 * The host's handler overwrites a key's record, and IsKeyJustUp reads it and may zero it.
 */
#include "shared/keyboard.h"

#include "host/tick_count.h"

namespace tamberlo {

KeyRecord KeyboardState[kKeyCount];

void OnKeyboardMessage(uint32_t key, uint16_t /*repeats*/, uint8_t /*scanCode*/,
                       int32_t /*isExtended*/, int32_t isWithAlt, int32_t wasDownBefore,
                       int32_t isUpNow) {
  if (key >= kKeyCount) return;
  KeyRecord& record = KeyboardState[key];
  record.time.store(TickCount(), std::memory_order_relaxed);
  record.altHeld.store(static_cast<uint32_t>(isWithAlt), std::memory_order_relaxed);
  record.wasDown.store(static_cast<uint32_t>(wasDownBefore), std::memory_order_relaxed);
  record.isUp.store(static_cast<uint32_t>(isUpNow), std::memory_order_relaxed);
}

bool IsKeyJustUp(uint32_t key, bool reset) {
  if (key >= kKeyCount) return false;
  KeyRecord& record = KeyboardState[key];
  uint32_t now = TickCount();
  // A release recorded at tick 5000 gives 5100: it still counts at 5099 and no longer at 5100.
  uint32_t deadline = record.time.load(std::memory_order_relaxed) + 100u;
  // The age alone is not enough: an untouched record has time 0, which would look recent during
  // the first 100 ms of the tick count.
  if (now < deadline && record.isUp.load(std::memory_order_relaxed) != 0) {
    if (reset) {
      record.time.store(0, std::memory_order_relaxed);
      record.altHeld.store(0, std::memory_order_relaxed);
      record.wasDown.store(0, std::memory_order_relaxed);
      record.isUp.store(0, std::memory_order_relaxed);
    }
    return true;
  }
  return false;
}

}  // namespace tamberlo
