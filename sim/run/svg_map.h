// The map of a run as an SVG picture: the player's path, the wild horses the
// game created (those the plugin examined stand out), and the extra horses,
// each with a line to the wild horse it was made for. North is up.
#pragma once

#include <string>

#include "sim/answers/simulated_game.h"
#include "sim/run/population.h"

namespace tamberlo::sim {

// `title` heads the picture (the run's settings, say).
std::string SvgMap(const SimulatedGame& game, const Population& population,
                   const std::string& title);

}  // namespace tamberlo::sim
