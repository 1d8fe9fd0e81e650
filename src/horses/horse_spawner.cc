#include "horses/horse_spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/dict_data_file.h"
#include "horses/distance_text.h"
#include "host/native.h"
#include "host/natives.h"
#include "log/log.h"
#include "shared/debug_switch.h"
#include "shared/player.h"
#include "shared/position.h"

namespace tamberlo {

HorseSpawner* TheHorseSpawner = nullptr;

namespace {

constexpr int32_t kEventQueue = 0;

// Truncates toward zero. A value that is no number or lies outside the 32-bit
// range gives the lowest 32-bit integer, as the processor's own conversion
// does; with that the cooldown is over.
int32_t TruncateToInt32(double value) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kPastHighest = 2147483648.0;
  if (!(value > kLowest - 1.0 && value < kPastHighest)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

HorseSpawner::HorseSpawner(HorseCreator* creator)
    : eventData{}, cooldown(kStartCooldown), creator_(creator) {}

void HorseSpawner::Tick() {
  if (cooldown > 0) {
    LowerCooldown();
    return;
  }
  int32_t count = Invoke<int32_t>(natives::kEventCount, kEventQueue);
  for (int32_t i = 0; i < count; ++i) ExamineEvent(i);
}

// A frame value that is negative, or so large (infinite) that its step
// vanishes, would hold the cooldown where it is or raise it, and the spawner
// would never watch again: every cooling tick lowers it by at least 1.
void HorseSpawner::LowerCooldown() {
  float frame = Invoke<float>(natives::kFrameTime);
  int32_t lowered =
      TruncateToInt32(static_cast<double>(cooldown) - 1.0 / static_cast<double>(frame));
  cooldown = std::min(lowered, cooldown - 1);
}

void HorseSpawner::ExamineEvent(int32_t index) {
  uint32_t type = Invoke<uint32_t>(natives::kEventType, kEventQueue, index);
  if (type != NameHash("EVENT_PED_CREATED")) return;
  // A host that leaves the data unfilled must not hand us the ped of an
  // earlier event: that ped would get a second extra horse.
  eventData[0] = 0;
  Invoke(natives::kEventData, kEventQueue, index, eventData, 1);
  auto ped = static_cast<int32_t>(static_cast<uint32_t>(eventData[0]));

  int32_t value = Invoke<int32_t>(natives::kPedModelOf, ped);
  if (!Invoke<bool>(natives::kIsHorseModel, value)) return;
  if (!Invoke<bool>(natives::kIsWildAnimal, ped)) return;

  if (IsDebugMode()) {
    WriteLog("detected a wild horse spawn. distance from player: " +
             DistanceText(DistanceToEntity(EntityPosition(ped), PlayerPed)));
  }
  bool spawn = IsDebugMode();
  if (!spawn) {
    float frequency = Settings->GetFloat(kSpawnFrequencyKey, kDefaultSpawnFrequency);
    spawn = frequency >= RandomFloat();
  }
  if (!spawn) return;

  Vector3 position = EntityPosition(ped);
  auto distance = static_cast<float>(RandomInt(3, 10));
  creator_->CreateHorse(PointAround(position, distance));
  cooldown = kSpawnCooldown;
}

}  // namespace tamberlo
