// IsKnownHorseModel: whether a name is one of the horse models that the
// project knows, the plugin's stock horse models and the simulator's model
// catalog, in any case (the game's name hash ignores case).
#pragma once

#include <string_view>

namespace tamberlo::check {

bool IsKnownHorseModel(std::string_view name);

}  // namespace tamberlo::check
