// MeantHorseModels: for a name that is no horse model of the game, the models
// the player most likely meant. Names are compared by their letters and
// digits alone, small or capital alike, without the a_c_horse_ start: so
// missing or extra underscores, the start left out, and breed and coat
// written as words (arabian_white, Arabian White) match exactly; beyond that a
// typo or two (a letter missed, added, changed, or two swapped) in a long name,
// one in a short one. Empty when no model is that close.
#pragma once

#include <string_view>
#include <vector>

namespace tamberlo::check {

// The closest models, at most three (all equally close), in the list's order.
std::vector<std::string_view> MeantHorseModels(std::string_view written);

}  // namespace tamberlo::check
