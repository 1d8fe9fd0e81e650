// Simulation: a run of the plugin module in the simulated game on the Linux
// host, as the game runs it: a game folder with the settings, the module loaded
// the way the host loads it, its script started and the game and its
// population stepped one game tick at a time. The game's record and the host
// keep what happened for the caller to read; a
// temporary game folder lasts as long as the simulation, unless kept.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/log.h"
#include "sim/answers/simulated_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "sim/run/log_follower.h"
#include "sim/run/population.h"

namespace tamberlo::sim {

// A Horses.dat saved while the game runs: the game's file is replaced with
// these bytes once this much game time has passed.
struct SettingsEdit {
  double minutes = 0.0;
  std::string file;  // where the bytes came from, as the user named it
  std::string bytes;
};

// A key pressed and released by the player at this game time (--key).
struct KeyPress {
  double minutes = 0.0;
  std::string name;  // as the plugin's table names it
  uint32_t code = 0;
};

// The plugin switched its extra horses off or on (its log told it) in the
// pass of this tick; the figures are those from before that pass.
struct SwitchMark {
  uint64_t tick = 0;
  bool on = false;
  std::string key;  // the key the log names; empty: settings that name no key now resumed them
  PluginStats stats;
  uint64_t wildHorses = 0;  // the world's wild horse events so far
  size_t logLine = 0;       // of this run's log: the line that tells it
};

// The run as it stood before a pass.
struct RunMark {
  uint64_t tick = 0;
  PluginStats stats;    // the plugin record's figures then
  size_t logLines = 0;  // of this run's log
};

// An edit's save, before the plugin saw it, and the pass in which the plugin
// last told of it in its log ("settings read again" or "settings in use
// kept"), when it did before the next edit or the run's end. The plugin takes
// a save a few seconds after it was made: the settings change at `told`.
struct EditMark {
  RunMark saved;
  std::optional<RunMark> told;
};

struct SimulationOptions {
  double minutes = 30.0;  // of game time
  GameOptions game;       // its fps and seed are the run's
  PopulationOptions population;
  // The bytes to write to Tamberlo/Horses.dat; nothing: run on the file that
  // the game folder holds.
  std::optional<std::string> settings;
  std::optional<std::filesystem::path> gameDir;  // default: a fresh temporary folder
  // Keep a temporary folder at the end, with placeholders of the game's files
  // beside the plugin's folder.
  bool keepGameDir = false;
  std::string modulePath;  // the plugin module
  // Set (by a signal handler, say) to end the run early, at the next check
  // between stretches of ticks; nullptr: the run always goes to its end.
  const volatile std::sig_atomic_t* interrupt = nullptr;
  std::vector<SettingsEdit> edits;  // in order of their game time
  std::vector<KeyPress> keys;       // in order of their game time
  // Called at every tick after the game and its population have stepped,
  // before the plugin's script runs: what a caller does to the world and
  // the host while the run goes (a fault switched on, a file held).
  std::function<void(SimulatedGame&, TestHost&)> everyTick;
  // Hears every call the plugin makes of the host, as it makes it.
  std::function<void(const HostEvent&)> onHostEvent;
};

class Simulation {
 public:
  explicit Simulation(SimulationOptions options);
  ~Simulation();

  // Runs the whole run; `progress` hears (ticks done, ticks in all) now and
  // then. False when the game folder could not be used or the module could
  // not be loaded (see Error()).
  bool Run(const std::function<void(uint64_t, uint64_t)>& progress = {});

  const std::string& Error() const { return error_; }
  uint64_t TotalTicks() const;
  const SimulatedGame& Game() const { return *simulatedGame_; }
  const Population& GetPopulation() const { return *population_; }
  const TestHost& Host() const { return *host_; }
  // Whether the plugin's script had ended (returned) by the end of the run.
  bool PluginStopped() const { return pluginStopped_; }
  // Whether the run ended early on `interrupt`.
  bool Interrupted() const { return interrupted_; }
  // The bytes of Tamberlo/Horses.dat that the plugin read.
  const std::string& Settings() const { return settings_; }
  const std::filesystem::path& GamePath() const { return gamePath_; }
  const std::vector<SettingsEdit>& Edits() const { return options_.edits; }
  // One mark per edit, in the same order, for the edits that the run reached.
  const std::vector<EditMark>& EditMarks() const { return editMarks_; }
  const std::vector<KeyPress>& Keys() const { return options_.keys; }
  // Each switch of the extra horses that the plugin's log told, in order
  // (followed only in a run with keys to press).
  const std::vector<SwitchMark>& SwitchMarks() const { return switchMarks_; }
  // Whether the game folder outlives the simulation.
  bool GameDirKept() const { return game_ == nullptr || game_->Kept(); }
  // Whether the game folder holds the placeholders of the game's files (a
  // temporary folder that is kept).
  bool HasPlaceholders() const { return placeholders_; }
  std::filesystem::path LogPath() const { return gamePath_ / kPluginFolder / kLogFileName; }
  // The lines that this run added to the plugin's log, time stamps included
  // (a game folder of the caller's may hold a log of earlier runs).
  std::vector<std::string> RunLog() const;
  // The last `count` of them.
  std::string LogTail(size_t count) const;

 private:
  SimulationOptions options_;
  std::unique_ptr<GameDir> game_;
  std::filesystem::path gamePath_;
  std::string settings_;
  uintmax_t logStart_ = 0;  // the log's size before the run
  std::unique_ptr<SimulatedGame> simulatedGame_;
  std::unique_ptr<Population> population_;
  std::unique_ptr<TestHost> host_;
  bool pluginStopped_ = false;
  bool interrupted_ = false;
  bool placeholders_ = false;
  std::vector<EditMark> editMarks_;
  std::vector<SwitchMark> switchMarks_;
  std::string error_;
  // Following the log from the last edit's save until the plugin has told
  // what it made of it.
  bool followingEdit_ = false;
  uintmax_t logFollowed_ = 0;  // bytes of the log read
  size_t logLinesFollowed_ = 0;
  std::string logPartial_;

  void SaveEdit(const SettingsEdit& edit, uint64_t tick);
  void FollowEdit(const RunMark& beforePass);
  void PressKeys();
  bool SwitchMayBeTold();
  void FollowSwitches(uint64_t passTick);
  // For PressKeys and FollowSwitches: the next key, the log read so far and
  // the figures before the last pass.
  size_t nextKey_ = 0;
  std::optional<std::pair<uint64_t, uint32_t>> lastPress_;  // its tick and tick count
  size_t notificationsSeen_ = 0;
  uint64_t fileOpensSeen_ = 0;
  std::unique_ptr<LogFollower> switchLog_;
  size_t switchLogLines_ = 0;
  PluginStats statsBeforePass_;
  uint64_t wildHorsesBeforePass_ = 0;
};

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace tamberlo::sim
