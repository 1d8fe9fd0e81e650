// IsKnownHorseModel: whether a name is one of the horse models that the
// project knows, the plugin's stock horse models and the simulator's model
// catalog, in any case (the game's name hash ignores case).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberlo::check {

bool IsKnownHorseModel(std::string_view name);

// Every horse model the project knows, once each whatever its case, sorted
// without regard to case: the list the release ships for players.
std::vector<std::string> KnownHorseModels();

}  // namespace tamberlo::check
