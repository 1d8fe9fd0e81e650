// RunFigures: what a simulated run comes to, taken from the world and the
// host at its end, as the summary table and the JSON report give them.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/native.h"

namespace tamberlo::sim {

class Simulation;

// The 95% Wilson score interval of a proportion of `hits` in `trials`.
struct Interval {
  double low = 0.0;
  double high = 1.0;
  bool Contains(double p) const { return p >= low && p <= high; }
};
Interval WilsonInterval(uint64_t hits, uint64_t trials);

// The value of `spawn_frequency` in the settings bytes as the plugin reads a
// number, 0.05 when the key is missing; NaN when it is no number.
double SpawnFrequencyOf(const std::string& settings);

struct RunFigures {
  double gameSeconds = 0.0;
  uint64_t ticks = 0;
  double fps = 0.0;
  uint64_t seed = 0;
  double distanceRidden = 0.0;

  uint64_t pedCreatedEvents = 0;
  uint64_t wildHorses = 0;
  uint64_t eventsExamined = 0;
  uint64_t wildHorsesExamined = 0;
  uint64_t eventsMissed = 0;  // arrived while the plugin cooled down or was busy

  uint64_t spawnDecisions = 0;
  uint64_t horsesCreated = 0;
  double spawnFrequency = 0.0;
  double rate = 0.0;  // spawn decisions per examined wild horse
  Interval rateInterval;
  std::map<std::string, uint64_t> notCreated;  // "reason: model" -> count

  uint64_t passes = 0;
  double nativesPerPassMean = 0.0;
  uint64_t nativesPerPassMax = 0;
  std::map<NativeHash, uint64_t> unknownNatives;
  uint64_t noEntityCalls = 0;
  uint64_t notifications = 0;

  std::string logPath;
  double wallSeconds = 0.0;
};

RunFigures FiguresOf(const Simulation& simulation, const std::string& settings, double wallSeconds);

// The short table the tool prints.
std::string SummaryTable(const RunFigures& figures);
nlohmann::json FiguresJson(const RunFigures& figures);

}  // namespace tamberlo::sim
