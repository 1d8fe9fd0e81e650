/*
 * QueryPlayerPed does not store its answer; the caller must assign PlayerPed.
 */
#include "shared/player.h"

#include "host/native.h"
#include "host/natives.h"

namespace tamberlo {

int32_t PlayerPed = 0;

int32_t QueryPlayerPed() {
  return Invoke<int32_t>(natives::kPlayerPed);
}

}  // namespace tamberlo
