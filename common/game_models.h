// Every ped model of the game, as the project's data file
// common/data/ped-models.tsv lists them, each with its kind: the build
// generates this table from it (cmake/game-horse-models.cmake), so that the
// checker and the simulated world know the same models. A name that is not
// here is no model of the game and never loads; one that is loads, and the
// plugin creates whatever it is, horse or not.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tamberlo::common {

enum class GameModelKind : uint8_t { kHorse, kAnimal, kPerson, kSaddle };

struct GameModel {
  std::string_view name;  // lower case, as the game lists it
  uint32_t hash;          // the game's hash of the name, as the data file gives it
  GameModelKind kind;
};

// Every ped model of the game, in the data file's order (by name); its
// horses are those of GameHorseModels().
std::span<const GameModel> GameModels();

}  // namespace tamberlo::common
