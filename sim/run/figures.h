// RunFigures: what a simulated run comes to, taken from the world, the host,
// the plugin's own log and its own reading of the settings at the run's end,
// as the summary table, the JSON report and the exit status give them.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/native.h"
#include "sim/run/key_presses.h"
#include "sim/run/plugin_settings.h"
#include "sim/run/settings_edits.h"

namespace tamberlo::sim {

class Simulation;

// The 95% Wilson score interval of a proportion of `hits` in `trials`.
struct Interval {
  double low = 0.0;
  double high = 1.0;
  bool Contains(double p) const { return p >= low && p <= high; }
};
Interval WilsonInterval(uint64_t hits, uint64_t trials);

// Whether spawn decisions whose 95% interval is `interval`, of `examined` wild
// horses, agree with the spawn_frequency in use: "within", "OUTSIDE", or why
// there is nothing to judge.
std::string RateVerdict(const std::optional<float>& spawnFrequency, uint64_t examined,
                        const Interval& interval);

// A count and its noun, singular for 1: "1 spawn decision", "2 spawn decisions".
std::string Counted(uint64_t count, std::string_view one, std::string_view many);

// A figure for the JSON, which has no NaN or infinity: a finite number as it
// is, else the string "nan", "inf" or "-inf".
nlohmann::json JsonFigure(double value);

struct RunFigures {
  // The plugin's script ended during the run (its start-up failed): it read
  // no event and created nothing from then on.
  bool pluginStopped = false;
  std::vector<std::string> lastLogLines;  // of this run, when it stopped
  std::string stopMeaning;

  double gameSeconds = 0.0;
  uint64_t ticks = 0;
  double fps = 0.0;
  uint64_t seed = 0;
  double distanceRidden = 0.0;

  uint64_t pedCreatedEvents = 0;
  uint64_t wildHorses = 0;
  uint64_t eventsExamined = 0;
  uint64_t wildHorsesExamined = 0;
  uint64_t eventsMissed = 0;  // never read: the plugin cooled down, was busy or had stopped

  PluginSettings settings;      // as the plugin read them
  bool logWritten = true;       // false: the log tells nothing of this run
  uint64_t spawnDecisions = 0;  // the spawner chose to add a horse
  uint64_t horsesCreated = 0;   // a ped was created for it
  double rate = 0.0;            // spawn decisions per examined wild horse
  Interval rateInterval;
  std::map<std::string, uint64_t> notCreated;      // why a decision created nothing -> count
  std::map<std::string, uint64_t> caughtFailures;  // the plugin's "Fatal: " lines -> count

  uint64_t passes = 0;
  double nativesPerPassMean = 0.0;
  uint64_t nativesPerPassMax = 0;
  std::map<NativeHash, uint64_t> unknownNatives;
  uint64_t noEntityCalls = 0;
  uint64_t notifications = 0;

  EditsFigures edits;  // of a run with --edit
  KeysFigures keys;    // of a run with --key

  std::string logPath;
  bool logKept = true;      // false: the temporary game folder goes at exit
  std::string gameDirKept;  // a temporary game folder kept, with placeholders; else empty
  double wallSeconds = 0.0;
};

RunFigures FiguresOf(const Simulation& simulation, double wallSeconds);

// A text of the plugin's or the player's as any output can hold it: printable
// ASCII, other bytes as escapes, a huge text cut.
std::string Shown(std::string_view text);

// Game seconds as hours:minutes:seconds, "1:02:03".
std::string ClockTime(double seconds);

// The spawn_frequency the plugin runs at, or the failure it raises reading it.
std::string SpawnFrequencyText(const RunFigures& figures);

// The short table the tool prints; a stopped plugin heads it.
std::string SummaryTable(const RunFigures& figures);
nlohmann::json FiguresJson(const RunFigures& figures);

}  // namespace tamberlo::sim
