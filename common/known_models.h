// The horse models Tamberlo knows: every horse model of the game
// (common/game_horse_models.h), the plugin's stock horse models among them.
// The checker calls a name known by this list and the simulated game holds
// exactly these horses, so a model the checker calls known loads in the
// simulator and one it does not know never does, as in the game.
#pragma once

#include <string_view>
#include <vector>

namespace tamberlo::common {

// In the data file's order (the simulated world draws its horses from it by
// seed).
const std::vector<std::string_view>& KnownHorseModels();

// The name the game receives for a model written in horse_models: the plugin
// hands it over as a C string, so it ends at the first NUL byte.
std::string_view NameTheGameReceives(std::string_view written);

// Whether the game receives, for `written`, one of the known models. Letters
// A to Z match their lower case, as the game's name hash folds them.
bool IsKnownHorseModel(std::string_view written);

// Whether `name` looks like a model name of the game: letters, digits and
// underscores only. A well-formed name Tamberlo does not know is no horse
// model of the game.
bool IsWellFormedModelName(std::string_view name);

}  // namespace tamberlo::common
