// The checker's verdict on a settings file beside what the plugin itself did
// with the same bytes in the simulated world (the rules by which the two must
// agree: sim/run/checker_agreement.h).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "check/checker.h"
#include "sim/host/game_dir.h"
#include "sim/run/checker_agreement.h"
#include "sim/run/player_like_files.h"
#include "sim/run/simulation.h"
#include "tests/agreement/horse_count.h"

namespace tamberlo {

using sim::CheckerVerdict;
using sim::Meant;

// The checker on the bytes as a file of the current folder.
inline CheckerVerdict CheckBytes(const std::string& bytes) {
  {
    std::ofstream file("Horses.dat", std::ios::binary | std::ios::trunc);
    file << bytes;
  }
  std::ostringstream out;
  std::ostringstream err;
  int status = check::RunChecker("tamberlo-check", {"Horses.dat"}, out, err);
  return {status, out.str() + err.str()};
}

// What the plugin did, and whether the checker's review of the run's log
// counts the horses the world made.
struct PluginOutcome : sim::PluginOutcome {
  // Empty when the checker reads from the run's log the horses the world made.
  std::string horseCount;
};

// A short run: a frame rate of 1000 makes the cooldowns last few ticks, and
// herds come often, so that a few thousand game ticks see many wild horses.
// The runs share one game folder (`game`), each reading only its own log lines.
inline sim::SimulationOptions ShortRun(const sim::GameDir& game, const std::string& bytes,
                                       uint64_t seed, double minutes) {
  sim::SimulationOptions options;
  options.gameDir = game.Path();
  options.minutes = minutes;
  options.game.seed = seed;
  options.game.fps = 1000;
  options.population.rates.wildHerds = 4.0;
  options.population.rates.people = 0.5;
  options.settings = bytes;
  options.modulePath = TAMBERLO_MODULE_PATH;
  return options;
}

inline PluginOutcome RunPlugin(const sim::SimulationOptions& options) {
  sim::Simulation simulation(options);
  EXPECT_TRUE(simulation.Run()) << simulation.Error();
  PluginOutcome outcome;
  static_cast<sim::PluginOutcome&>(outcome) = sim::PluginOutcomeOf(simulation);
  outcome.horseCount = HorseCountDisagreement(simulation);
  return outcome;
}

// Empty when the checker's verdict fits what the plugin did, else why not.
inline std::string Disagreement(const CheckerVerdict& verdict, const PluginOutcome& plugin,
                                const Meant& meant) {
  if (!plugin.horseCount.empty()) return plugin.horseCount;
  return sim::Disagreement(verdict, plugin, &meant);
}

}  // namespace tamberlo
