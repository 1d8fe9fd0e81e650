// HorseCreator: creates one horse of a model drawn from the setting
// horse_models at a given position and hands it to the game (or, in debug
// mode, marks it with a named blip). Holds no data.
#pragma once

#include <cstdint>
#include <optional>

#include "data/settings_keys.h"
#include "host/vector3.h"

namespace tamberlo {

// CreateHorse's log lines: kNoHorseModel + the settings path when the list is
// empty; kCreatingHorse + model + kHorseAtCoords + position +
// kDistanceFromPlayer + distance before each creation; kModelDidNotLoad +
// model when the model did not load in time.
inline constexpr const char* kNoHorseModel = "no horse model configured, check horse_models in: ";
inline constexpr const char* kCreatingHorse = "creating horse: ";
inline constexpr const char* kHorseAtCoords = " at coords: ";
inline constexpr const char* kDistanceFromPlayer = ". distance from player: ";
inline constexpr const char* kModelDidNotLoad = "horse model did not load, nothing created: ";

class HorseCreator {
 public:
  // Logs and creates a horse at `position`. With no model configured, or a
  // model that does not load in time, it logs why and creates nothing.
  // Throws std::out_of_range when the host's draw lies outside the model list.
  void CreateHorse(const Vector3& position);

  // Loads the model (waiting at most kModelLoadWaits ticks) and creates a ped
  // of it at `position`; 0 when the model did not load.
  int32_t CreatePed(const char* model, const Vector3& position);

  int32_t AddBlipForEntity(int32_t entity, uint32_t blipType);
  void SetBlipName(int32_t blip, const char* text);

  // The longest wait for a model, in ticks: a name that is no model must not
  // hold the script for good.
  static constexpr int kModelLoadWaits = 300;

 private:
  std::optional<int32_t> LoadAndCreatePed(const char* model, const Vector3& position);
};

// The plugin's horse creator, created at start-up and never destroyed.
extern HorseCreator* TheHorseCreator;

}  // namespace tamberlo
