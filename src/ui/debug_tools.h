// The debug tools of a build with the debug switch on: a hotkey that creates
// a horse in front of the player and a read-out of the entity the player aims
// at. They keep no state of their own; the main loop runs them once per pass.
#pragma once

#include <cstdint>

namespace tamberlo {

// Windows virtual-key codes of the debug hotkeys.
inline constexpr uint32_t kKeyZ = 90;
inline constexpr uint32_t kKeyK = 75;
inline constexpr uint32_t kKeyF1 = 112;
inline constexpr uint32_t kKeyF3 = 114;
inline constexpr uint32_t kKeyX = 88;

// The hash of the weapon the ped holds (`kCurrentWeapon`).
uint32_t CurrentWeapon(int32_t ped);

// The entity the player aims a weapon at (`kPlayerTargets`), or 0.
int32_t AimedEntity();

// One step of the tools. Z released while unarmed and not aiming creates a
// horse 15 units ahead of the player; every other hotkey release is consumed
// without effect. Failures of horse creation propagate to the caller.
void RunDebugTools();

}  // namespace tamberlo
