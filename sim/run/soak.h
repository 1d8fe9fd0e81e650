// Soak: a long run of the plugin module in the world, with a high rate of
// wild horses and a spawn chance of 1, that reports at fixed tick counts how
// many passes the plugin has run and what the process holds in memory. The
// world keeps no history, so whatever grows is the plugin's (or its log file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tamberlo::sim {

struct SoakOptions {
  uint64_t ticks = 10'000'000;
  uint64_t reportEvery = 1'000'000;  // ticks between two reports (the last at the end)
  double wildHerdsPerSecond = 2.0;   // each one to five wild horses
  double fps = 60.0;
  uint64_t seed = 1;
  std::string settings;  // Tamberlo/Horses.dat; its spawn_frequency becomes 1
  std::string modulePath;
};

// Where a soak run stands.
struct SoakPoint {
  uint64_t ticks = 0;
  uint64_t passes = 0;  // passes the plugin's loop has begun
  uint64_t waits = 0;   // scriptWait calls of the plugin
  bool scriptRunning = false;
  uint64_t wildHorseEvents = 0;
  uint64_t horsesCreated = 0;
  uint64_t logBytes = 0;
  uint64_t peakRssKb = 0;  // the process's peak resident memory so far
  uint64_t heapBytes = 0;  // heap in use now
};

// The settings with a last line that sets spawn_frequency to 1.
std::string WithSpawnChanceOne(const std::string& settings);

// The start-up of the plugin takes this many ticks (it waits twice); every
// tick after it runs one pass, as models load at once in a soak.
inline constexpr uint64_t kStartupTicks = 2;

// Runs the soak in a fresh temporary game folder; `report` hears a point every
// reportEvery ticks and at the end. False (with `error` set) when the module
// cannot be loaded.
bool RunSoak(const SoakOptions& options, const std::function<void(const SoakPoint&)>& report,
             std::string* error);

}  // namespace tamberlo::sim
