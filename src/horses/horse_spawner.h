// HorseSpawner: once per pass, reads the game's script events and, for each
// wild horse that the game has created, decides by chance (the setting
// spawn_frequency) whether to create one more horse nearby. After each horse
// it creates it cools down and reads no events until the cooldown has run out.
#pragma once

#include <cstdint>

#include "data/settings_keys.h"
#include "horses/horse_creator.h"

namespace tamberlo {

class HorseSpawner {
 public:
  // Starts cooling down, from 10000. Creates its horses through `creator`,
  // which must outlive the spawner.
  explicit HorseSpawner(HorseCreator* creator);

  // One step: either lowers the cooldown, or examines every event waiting in
  // queue 0 and creates horses through the creator.
  void Tick();

  static constexpr int32_t kStartCooldown = 10000;
  static constexpr int32_t kSpawnCooldown = 30000;

  // The host fills this with one event's data; the first slot's low 32 bits
  // are the created ped of a ped-created event.
  uint64_t eventData[50];
  // The spawner reads events only in a tick that begins with this at 0 or below.
  int32_t cooldown;

 private:
  void ExamineEvent(int32_t index);
  void LowerCooldown();

  HorseCreator* creator_;
};

// The plugin's spawner, created at start-up and never destroyed.
extern HorseSpawner* TheHorseSpawner;

}  // namespace tamberlo
