// The checker's verdict on a settings file beside what the plugin itself did
// with the same bytes in the simulated world, and the rules by which the two
// must agree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check/checker.h"
#include "common/known_models.h"
#include "common/visible_text.h"
#include "horses/horse_spawner.h"
#include "sim/host/game_dir.h"
#include "sim/run/figures.h"
#include "sim/run/simulation.h"
#include "sim/world/jenkins_hash.h"
#include "tests/agreement/horse_count.h"

namespace tamberlo {

// What the player meant to set: the values a file that says it plainly gives.
struct Meant {
  std::optional<float> frequency;  // nothing: not set, the default is meant
  std::vector<std::string> models;
};

struct CheckerVerdict {
  int status = 0;
  std::string out;
  bool WillNotStart() const { return out.find("Tamberlo will not start") != std::string::npos; }
};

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

struct PluginOutcome {
  sim::RunFigures figures;
  // Of the models the plugin read, those the simulated game loads.
  std::vector<std::string> loading;
  uint64_t caught = 0;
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
  outcome.figures = sim::FiguresOf(simulation, 0);
  for (const std::string& model : outcome.figures.settings.horseModels) {
    const sim::ModelInfo* info =
        simulation.Game().state.Models().Find(sim::JenkinsHash(model.c_str()));
    if (info != nullptr && info->kind == sim::ModelKind::kHorse) outcome.loading.push_back(model);
  }
  for (const auto& [text, count] : outcome.figures.caughtFailures) outcome.caught += count;
  outcome.horseCount = HorseCountDisagreement(simulation);
  return outcome;
}

// The name as the game takes it: up to a NUL, letters folded.
inline std::string GameName(const std::string& model) {
  std::string name(common::NameTheGameReceives(model));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// Whether the plugin runs with what the player wrote: the chance and the
// models meant (a model the game takes as the same name counts as meant).
inline bool TakesWhatWasMeant(const sim::PluginSettings& read, const Meant& meant) {
  float frequency = meant.frequency.value_or(kDefaultSpawnFrequency);
  if (!read.spawnFrequency) return false;
  bool sameChance = *read.spawnFrequency == frequency ||
                    (std::isnan(*read.spawnFrequency) && std::isnan(frequency));
  if (!sameChance || read.horseModels.size() != meant.models.size()) return false;
  for (size_t i = 0; i < meant.models.size(); ++i) {
    if (GameName(read.horseModels[i]) != GameName(meant.models[i])) return false;
  }
  return true;
}

// The smallest chance that wins more often than a draw of exactly 0.
inline constexpr float kSmallestChance = 0.0001f;

// Empty when the checker's verdict fits what the plugin did, else why not.
inline std::string Disagreement(const CheckerVerdict& verdict, const PluginOutcome& plugin,
                                const Meant& meant) {
  const sim::RunFigures& f = plugin.figures;
  if (!plugin.horseCount.empty()) return plugin.horseCount;
  if (verdict.WillNotStart() != f.pluginStopped) {
    return f.pluginStopped ? "the plugin stopped, the checker does not say it will not start"
                           : "the checker says it will not start, the plugin ran";
  }
  if (f.pluginStopped) return verdict.status == 2 ? "" : "the plugin stopped: no error";
  const sim::PluginSettings& read = f.settings;
  bool failsEveryHorse = !read.spawnFrequency;
  if (failsEveryHorse && f.wildHorsesExamined > 0 && plugin.caught < f.wildHorsesExamined)
    return "the spawn_frequency failure did not end every wild horse";
  // A name that is no horse model of the game never loads, as in the game.
  bool noHorseEver = plugin.loading.empty();
  if (noHorseEver && f.horsesCreated > 0) return "no model should load, yet horses were created";
  // A chance below 0 or not a number never wins; below the random draw's
  // step of 0.0001 it wins only on a draw of 0: no horse a player would see.
  bool chanceTooSmall = read.spawnFrequency && !(*read.spawnFrequency >= kSmallestChance);
  if (read.spawnFrequency && !(*read.spawnFrequency >= 0) && f.horsesCreated > 0)
    return "the chance never wins, yet horses were created";
  bool error = failsEveryHorse || noHorseEver || chanceTooSmall;
  if (error != (verdict.status == 2)) {
    return error ? "no horse can be created here, the checker gives no error"
                 : "the checker gives an error, the plugin can create horses";
  }
  // Never "all is well" when the plugin never spawns or ignores what was written.
  if (verdict.status == 0) {
    if (!TakesWhatWasMeant(read, meant)) return "all is well, but the plugin ignores a value";
    double p = read.spawnFrequency ? std::clamp(double(*read.spawnFrequency), 0.0, 1.0) : 0.0;
    if (std::isnan(p) || p < kSmallestChance) return "all is well, but the plugin never spawns";
    if (f.spawnDecisions == 0 && std::pow(1 - p, double(f.wildHorsesExamined)) < 1e-9)
      return "all is well, but the plugin spawned nothing";
  }
  // Never "never loads" for a model that loads.
  for (const std::string& model : plugin.loading) {
    std::string quoted = "model \"" + common::VisibleText(model, 60) + "\"";
    for (size_t at = verdict.out.find(quoted); at != std::string::npos;
         at = verdict.out.find(quoted, at + 1)) {
      // The finding runs to the next line that is not one of its details.
      size_t end = at;
      while ((end = verdict.out.find('\n', end + 1)) != std::string::npos &&
             verdict.out.compare(end + 1, 11, std::string(11, ' ')) == 0) {
      }
      if (verdict.out.substr(at, end - at).find("never loads") != std::string::npos)
        return "the checker says " + quoted + " never loads; it loaded";
    }
  }
  return "";
}

}  // namespace tamberlo
