#include "sim/run/figures.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "sim/run/simulation.h"

namespace tamberlo::sim {
namespace {

constexpr double kZ95 = 1.959963984540054;

std::string Clock(double seconds) {
  auto whole = static_cast<uint64_t>(std::llround(seconds));
  return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace

Interval WilsonInterval(uint64_t hits, uint64_t trials) {
  if (trials == 0) return {0.0, 1.0};
  double n = static_cast<double>(trials);
  double p = static_cast<double>(hits) / n;
  double z2 = kZ95 * kZ95;
  double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At the ends the interval reaches 0 or 1 exactly, which rounding can miss.
  double low = hits == 0 ? 0.0 : std::max(0.0, centre - half);
  double high = hits == trials ? 1.0 : std::min(1.0, centre + half);
  return {low, high};
}

double SpawnFrequencyOf(const std::string& settings) {
  std::istringstream lines(settings);
  std::string line;
  const std::string key = "spawn_frequency=";
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, key.size(), key) != 0) continue;
    const char* text = line.c_str() + key.size();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end == text ? std::numeric_limits<double>::quiet_NaN() : value;
  }
  return 0.05;
}

RunFigures FiguresOf(const Simulation& simulation, const std::string& settings,
                     double wallSeconds) {
  const World& world = simulation.GetWorld();
  const WorldStats& stats = world.Stats();
  RunFigures f;
  f.gameSeconds = world.GameSeconds();
  f.ticks = stats.ticks;
  f.fps = world.Options().fps;
  f.seed = world.Options().seed;
  f.distanceRidden = world.Route().Travelled();
  f.pedCreatedEvents = stats.pedCreatedEvents;
  f.wildHorses = stats.wildHorseEvents;
  f.eventsExamined = stats.eventsExamined;
  f.wildHorsesExamined = stats.wildHorsesExamined;
  f.eventsMissed = stats.eventsMissed;
  f.spawnDecisions = stats.spawnAttempts;
  f.horsesCreated = stats.horsesCreated;
  f.spawnFrequency = SpawnFrequencyOf(settings);
  f.rate = stats.wildHorsesExamined == 0 ? 0.0
                                         : static_cast<double>(stats.spawnAttempts) /
                                               static_cast<double>(stats.wildHorsesExamined);
  f.rateInterval = WilsonInterval(stats.spawnAttempts, stats.wildHorsesExamined);
  for (const CreationFailure& failure : world.Failures()) {
    ++f.notCreated[std::string(FailureReasonText(failure.reason)) + ": " + failure.model];
  }
  f.passes = stats.passes;
  f.nativesPerPassMean = stats.passes == 0 ? 0.0
                                           : static_cast<double>(stats.passNativesTotal) /
                                                 static_cast<double>(stats.passes);
  f.nativesPerPassMax = stats.passNativesMax;
  f.unknownNatives = simulation.Host().UnknownNatives();
  f.noEntityCalls = stats.noEntityCalls;
  f.notifications = world.Notifications().size();
  f.logPath = simulation.LogPath().string();
  f.wallSeconds = wallSeconds;
  return f;
}

std::string SummaryTable(const RunFigures& f) {
  std::string out;
  auto row = [&out](std::string_view label, const std::string& value) {
    out += fmt::format("  {:<36}{}\n", label, value);
  };
  out += fmt::format("Tamberlo in the simulated world (seed {}, {} fps)\n", f.seed, f.fps);
  row("game time", fmt::format("{}  ({} ticks, {:.1f} km ridden)", Clock(f.gameSeconds), f.ticks,
                               f.distanceRidden / 1000.0));
  row("ped-created events", std::to_string(f.pedCreatedEvents));
  row("wild horses seen", std::to_string(f.wildHorses));
  row("events examined",
      fmt::format("{}  ({} wild horses)", f.eventsExamined, f.wildHorsesExamined));
  row("events while cooling down", std::to_string(f.eventsMissed));
  std::string verdict = std::isnan(f.spawnFrequency) ? "spawn_frequency is no number"
                        : f.rateInterval.Contains(std::min(f.spawnFrequency, 1.0)) ? "within"
                                                                                   : "OUTSIDE";
  row("extra horses created", std::to_string(f.horsesCreated));
  row("spawn rate per examined wild horse",
      fmt::format("{:.4f} = {}/{}  (95% {:.4f} to {:.4f}; spawn_frequency {}: {})", f.rate,
                  f.spawnDecisions, f.wildHorsesExamined, f.rateInterval.low, f.rateInterval.high,
                  f.spawnFrequency, verdict));
  uint64_t failed = 0;
  for (const auto& [why, count] : f.notCreated) failed += count;
  row("horses not created", std::to_string(failed));
  for (const auto& [why, count] : f.notCreated) row("", fmt::format("{} x {}", count, why));
  row("natives per pass", fmt::format("mean {:.2f}, max {}  ({} passes)", f.nativesPerPassMean,
                                      f.nativesPerPassMax, f.passes));
  uint64_t unknown = 0;
  for (const auto& [hash, count] : f.unknownNatives) unknown += count;
  row("unknown natives", unknown == 0 ? "none" : std::to_string(unknown) + " calls");
  for (const auto& [hash, count] : f.unknownNatives)
    row("", fmt::format("0x{:016X} x {}", hash, count));
  if (f.noEntityCalls != 0) row("natives given no entity", std::to_string(f.noEntityCalls));
  if (f.notifications != 0) row("notifications shown", std::to_string(f.notifications));
  row("wall time", fmt::format("{:.2f} s", f.wallSeconds));
  row("log", f.logPath);
  return out;
}

nlohmann::json FiguresJson(const RunFigures& f) {
  nlohmann::json unknown = nlohmann::json::object();
  for (const auto& [hash, count] : f.unknownNatives)
    unknown[fmt::format("0x{:016X}", hash)] = count;
  return {
      {"seed", f.seed},
      {"fps", f.fps},
      {"gameSeconds", f.gameSeconds},
      {"ticks", f.ticks},
      {"distanceRidden", f.distanceRidden},
      {"pedCreatedEvents", f.pedCreatedEvents},
      {"wildHorses", f.wildHorses},
      {"eventsExamined", f.eventsExamined},
      {"wildHorsesExamined", f.wildHorsesExamined},
      {"eventsWhileCooling", f.eventsMissed},
      {"spawnDecisions", f.spawnDecisions},
      {"horsesCreated", f.horsesCreated},
      {"spawnFrequency",
       std::isnan(f.spawnFrequency) ? nlohmann::json(nullptr) : nlohmann::json(f.spawnFrequency)},
      {"spawnRate", f.rate},
      {"spawnRate95", {f.rateInterval.low, f.rateInterval.high}},
      {"notCreated", f.notCreated},
      {"passes", f.passes},
      {"nativesPerPassMean", f.nativesPerPassMean},
      {"nativesPerPassMax", f.nativesPerPassMax},
      {"unknownNatives", unknown},
      {"nativesGivenNoEntity", f.noEntityCalls},
      {"notifications", f.notifications},
      {"log", f.logPath},
      {"wallSeconds", f.wallSeconds},
  };
}

}  // namespace tamberlo::sim
