// WhatModelIs: a ped model of the game in a few words for a player, with its
// article, read from its name and kind: "a deer", "an alligator", "a black
// bear", "a dog", "a man", "a woman", "a person", "a saddle", "a horse".
#pragma once

#include <string>

#include "common/game_models.h"

namespace tamberlo::check {

std::string WhatModelIs(const common::GameModel& model);

}  // namespace tamberlo::check
