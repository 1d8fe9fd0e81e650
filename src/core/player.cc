/*
 * Holds the player value that start-up and each pass refresh through a native call.
 */
#include "core/player.h"

#include "host/native.h"

namespace tamberlo {

int32_t PlayerPed = 0;

int32_t QueryPlayerPed() {
  return Invoke<int32_t>(0x096275889B8E0EE0);
}

}  // namespace tamberlo
