// HorseModelsText: the players' list of the horse models Tamberlo knows
// (common/known_models.h), as the release zip ships it in
// Tamberlo\HorseModels.txt: a few lines on how to use it, then one model a
// line, sorted; Windows line breaks.
#pragma once

#include <string>

namespace tamberlo::check {

std::string HorseModelsText();

}  // namespace tamberlo::check
