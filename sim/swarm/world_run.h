// RunWorld: one world of a swarm as its plan says: the plugin module in the
// simulated game on the plan's settings, the faults switched on and off and
// Horses.dat saved, removed or held at their ticks; then the checker's review
// of the game folder. Keeps what the invariants need to hold the run against.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/answers/simulated_game.h"
#include "sim/host/test_host.h"
#include "sim/model/plugin_model.h"
#include "sim/record/plugin_record.h"
#include "sim/run/figures.h"
#include "sim/swarm/checker_process.h"
#include "sim/swarm/world_plan.h"

namespace tamberlo::sim {

// The plugin took an edited Horses.dat, as its log told at this tick.
struct Reload {
  uint64_t tick = 0;   // the pass that took it
  std::string bytes;   // what it read
  PluginStats before;  // the record's figures before that pass
  size_t logLine = 0;  // of the run's log: the line that tells it
  // The plugin's live heap blocks right after that pass, and what else that
  // pass did that holds blocks: a horse drawn (the model list cached), a
  // notification shown now or at any time before.
  std::optional<int64_t> heapBlocks;
  bool creationInPass = false;
  bool notifiedInPass = false;
  bool notifiedBefore = false;
};

// What the world's Horses.dat went through that the plugin said a word on.
struct KeptEdit {
  std::string bytes;
  std::string what;  // the plan's word on it
  bool keptMalformed = false;
};

// Horses.dat once it had not changed for kSettledFileMs of the tick count
// in which the plugin's loop ran (a pass that waits for a model holds it),
// and what the plugin had said of it since it last changed.
struct SettledFile {
  uint64_t changedAt = 0;            // the tick of its last change
  uint64_t tick = 0;                 // the tick it was judged at
  std::string change;                // the plan's word on that change
  std::optional<std::string> bytes;  // on disk; nothing: gone
  bool held = false;                 // another program holds it
  std::string inUse;  // the bytes of the settings in use: of the last reload, or start-up's
  // Lines of the run's log: from the change to the check, and on from there
  // to the next change or the run's end.
  size_t changeLine = 0;
  size_t checkLine = 0;
  size_t endLine = 0;
  // False when the plugin's lines may be missing (the log could not be
  // written, or the plugin had stopped).
  bool judged = true;
};

// How long a file stays unchanged before the settings in use must be what it
// holds: the settling time, a content look's period, and two looks more.
inline constexpr uint32_t kSettledFileMs = 8000;

struct WorldRecord {
  WorldPlan plan;
  std::string error;  // the world could not run at all
  bool pluginStopped = false;
  std::vector<std::string> log;  // of this run, time stamps included
  RunFigures figures;
  std::string summary;
  std::string json;
  std::vector<ExtraHorse> horses;
  std::vector<CreationFailure> creationFailures;
  std::vector<ScreenText> notifications;
  std::vector<Reload> reloads;
  std::vector<KeptEdit> malformedKept;
  std::vector<SettledFile> settledFiles;
  // Each version of Horses.dat written while the world ran: the tick and its
  // bytes as they were written.
  std::vector<std::pair<uint64_t, std::string>> saved;
  // Tick ranges in which the log could not be written, and in which the host
  // failed the creation of peds (every native, or the one that creates them).
  std::vector<std::pair<uint64_t, uint64_t>> logDown;
  bool logDownAtStartUp = false;  // the banner and start-up's lines were lost
  std::vector<std::pair<uint64_t, uint64_t>> creationFailing;
  uint64_t caughtShown = 0;              // notifications of failures the loop caught
  uint64_t eventsPastCount = 0;          // events the plugin read past the count it was given
  std::optional<CheckerVerdict> review;  // the checker on the game folder after the run
  std::string gameFolder;
  bool kept = false;
  std::vector<std::string> leftInTemp;  // what stayed in the temporary folder
  // The model's replay of the run: where the plugin parted from it, if it did.
  model::ModelVerdict model;
};

struct WorldRunOptions {
  std::string modulePath;
  std::string tempFolder;  // the swarm's own temporary folder, empty before each world
  bool keep = false;       // keep the game folder and its log
  // Hears every call the plugin makes of the host (a trace of the world).
  std::function<void(const HostEvent&)> onHostEvent;
  // Called at every tick after the plan's own doings (what the platform's
  // runner adds: a player who keeps the log open).
  std::function<void(SimulatedGame&, TestHost&)> everyTick;
};

// The checker's review of a game folder after its run.
using FolderReview = std::function<CheckerVerdict(const std::string& folder)>;

// `review` empty: the game folder is not reviewed.
WorldRecord RunWorld(const WorldPlan& plan, const WorldRunOptions& options,
                     const FolderReview& review);

inline WorldRecord RunWorld(const WorldPlan& plan, const WorldRunOptions& options,
                            CheckerProcess& checker) {
  return RunWorld(plan, options,
                  [&checker](const std::string& folder) { return checker.OnGameFolder(folder); });
}

}  // namespace tamberlo::sim
