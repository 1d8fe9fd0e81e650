/*
 * Polls the debug hotkeys once per call and acts on what is left of them. Because reading a
 * release also clears it, the order of the queries decides the outcome: the branches at the top
 * use up Z when no horse may be created, and the check near the end sees only a release they left
 * alone.
 */
#include "ui/debug_tools.h"

#include "horses/horse_creator.h"
#include "host/native.h"
#include "host/natives.h"
#include "shared/keyboard.h"
#include "shared/name_hash.h"
#include "shared/player.h"
#include "shared/position.h"
#include "ui/screen_text.h"

namespace tamberlo {
namespace {

constexpr float kHorseAhead = 15.0f;

int32_t PlayerId() {
  return Invoke<int32_t>(natives::kPlayerId);
}

// Every query clears a release that it reports, so the same release is seen
// once; a query whose answer is not used still consumes it.
bool Released(uint32_t key) {
  return IsKeyJustUp(key, true);
}

}  // namespace

uint32_t CurrentWeapon(int32_t ped) {
  uint32_t weapon = 0;
  Invoke(natives::kCurrentWeapon, ped, &weapon, 0, 0, 0);
  // Stays 0 if the native writes nothing.
  return weapon;
}

int32_t AimedEntity() {
  int32_t player = PlayerId();
  int32_t entity = 0;
  if (!Invoke<bool>(natives::kPlayerTargets, player, &entity)) return 0;
  return entity;
}

void RunDebugTools() {
  Invoke(natives::kSetPedFlag, PlayerPed, 1);

  if (CurrentWeapon(PlayerPed) == NameHash("WEAPON_UNARMED")) {
    int32_t player = PlayerId();
    int32_t entity = 0;
    if (Invoke<bool>(natives::kPlayerAimsAt, player, &entity)) {
      // Takes the release away from the creation check below, so aiming unarmed blocks the horse.
      Released(kKeyZ);
      Released(kKeyK);
    }
  } else {
    int32_t aimed = AimedEntity();
    if (aimed != 0) {
      DrawTitleNumber(Invoke<int32_t>(natives::kEntityNumber, aimed));
      Released(kKeyK);
    }
    // With a weapon in hand Z is used up whether or not anything is aimed at.
    Released(kKeyZ);
  }

  Released(kKeyF1);
  Released(kKeyF3);

  if (Released(kKeyZ)) {
    Vector3 position = PlayerPosition();
    Vector3 direction = EntityDirection(PlayerPed);
    // TheHorseCreator must be set by now. A player at (100, 200, 50) facing (0, 1, 0) gets the
    // horse at (100, 215, 50).
    TheHorseCreator->CreateHorse(AddVectors(position, ScaleVector(direction, kHorseAhead)));
  }

  Released(kKeyX);
  Released(kKeyK);
}

}  // namespace tamberlo
