// The models Tamberlo knows: every ped model of the game
// (common/game_models.h), its horse models (common/game_horse_models.h) among
// them, the plugin's stock horse models among those. The checker tells a name
// by these lists and the simulated game holds exactly these models, so a name
// the checker calls a model of the game loads in the simulator, whatever it
// is (a horse, another animal, a person), and one it does not know never
// does, as in the game.
#pragma once

#include <string_view>
#include <vector>

#include "common/game_models.h"

namespace tamberlo::common {

// In the data file's order (the simulated world draws its horses from it by
// seed).
const std::vector<std::string_view>& KnownHorseModels();

// The name the game receives for a model written in horse_models: the plugin
// hands it over as a C string, so it ends at the first NUL byte.
std::string_view NameTheGameReceives(std::string_view written);

// Whether the game receives, for `written`, one of the known horse models.
// Letters A to Z match their lower case, as the game's name hash folds them.
bool IsKnownHorseModel(std::string_view written);

// The ped model of the game that the game receives for `written`, matched as
// IsKnownHorseModel matches, or nullptr when it is no model of the game.
const GameModel* GameModelOf(std::string_view written);

// Whether `name` looks like a model name of the game: letters, digits and
// underscores only. A well-formed name Tamberlo does not know is no model of
// the game.
bool IsWellFormedModelName(std::string_view name);

}  // namespace tamberlo::common
