// The horse models of the game, as the project's data file
// common/data/horse-models.tsv lists them: the build generates this table from
// it (cmake/game-horse-models.cmake), so that the checker, the simulated world
// and the players' catalogue know the same horses. Also the horse models of
// the sample settings, config/Horses.dat, read by the same build step.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tamberlo::common {

struct GameHorseModel {
  std::string_view name;  // lower case, as the game lists it
  uint32_t hash;          // the game's hash of the name, as the data file gives it
  bool hashFromGame;      // taken from the game's own list, not computed from the name
};

// Every horse model of the game, in the data file's order.
std::span<const GameHorseModel> GameHorseModels();

// The models of horse_models in config/Horses.dat, as written there.
std::span<const std::string_view> SampleSettingsHorseModels();

}  // namespace tamberlo::common
