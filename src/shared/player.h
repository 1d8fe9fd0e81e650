// The player's ped, refreshed at start-up and at the start of every pass.
#pragma once

#include <cstdint>

namespace tamberlo {

extern int32_t PlayerPed;

// `kPlayerPed`: the player's ped handle.
int32_t QueryPlayerPed();

}  // namespace tamberlo
