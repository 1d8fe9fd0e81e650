// The rules by which the settings checker's verdict on a Horses.dat and what
// the plugin did with the same bytes in the simulated world must agree: the
// one definition the agreement tests and the swarm share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/run/figures.h"
#include "sim/run/player_like_files.h"

namespace tamberlo::sim {

class Simulation;

// The smallest chance that wins more often than a draw of exactly 0.
inline constexpr float kSmallestChance = 0.0001f;

// The checker's exit status and everything it printed.
struct CheckerVerdict {
  int status = 0;
  std::string out;
  bool WillNotStart() const;
};

// What the plugin did with one settings file: the figures of the stretch of
// a run in which it was in use (the whole run when it was never edited).
struct PluginOutcome {
  RunFigures figures;
  // Of the models the plugin read, those the simulated game loads (horses,
  // other animals, people: any model of the game).
  std::vector<std::string> loading;
  uint64_t caught = 0;  // failures its loop caught
};

// The outcome of a whole run on one settings file.
PluginOutcome PluginOutcomeOf(const Simulation& simulation);
// Of the `models` read, those the game loads: the models of the game.
std::vector<std::string> LoadingModels(const std::vector<std::string>& models);

// The name as the game takes it: up to a NUL, letters folded.
std::string GameName(const std::string& model);

// Whether the plugin runs with what the player wrote: the chance and the
// models meant (a model the game takes as the same name counts as meant).
bool TakesWhatWasMeant(const PluginSettings& read, const Meant& meant);

// Empty when the checker's verdict fits what the plugin did, else why not.
// Without `meant` (a file whose writer's intent is unknown) the rules that
// hold it against the file's reading are left out.
std::string Disagreement(const CheckerVerdict& verdict, const PluginOutcome& plugin,
                         const Meant* meant);

}  // namespace tamberlo::sim
