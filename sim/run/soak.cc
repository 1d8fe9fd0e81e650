/*
 * Drives the plugin module through a simulated world in chunks of ticks and samples counters and
 * memory after each chunk. The settings are written and the world's handlers and tick hook are
 * attached to the host before the module loads and its script starts. The handler for the player's
 * ped is wrapped to count its calls, from which the number of passes is worked out.
 */
#include "sim/run/soak.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "host/natives.h"
#include "log/log.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "sim/world/world.h"

namespace tamberlo::sim {
namespace {

uint64_t PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss);  // kilobytes on Linux
}

uint64_t HeapInUse() {
  // Counts the whole process, so the host's and the world's allocations are in the figure beside
  // the plugin's; unlike the peak above, it can fall between reports.
  return static_cast<uint64_t>(mallinfo2().uordblks);
}

}  // namespace

std::string WithSpawnChanceOne(const std::string& settings) {
  // The last line of a key wins, so one more line is enough.
  std::string result = settings;
  // Without this, a last line lacking its newline would run into the added one, as in
  // "a=2spawn_frequency=1".
  if (!result.empty() && result.back() != '\n') result += '\n';
  return result + "spawn_frequency=1\n";
}

bool RunSoak(const SoakOptions& options, const std::function<void(const SoakPoint&)>& report,
             std::string* error) {
  GameDir game;
  game.WriteSettings(WithSpawnChanceOne(options.settings));

  TestHost host;
  host.SetRecording(false);
  // Whole milliseconds, at least 1: 60 fps gives 17, and 5000 fps would otherwise round to 0.
  host.SetFrameMs(static_cast<uint32_t>(std::max(1L, std::lround(1000.0 / options.fps))));
  WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.fps = options.fps;
  worldOptions.rates.wildHerds = options.wildHerdsPerSecond;
  worldOptions.modelLoadTicksMin = 0;
  worldOptions.modelLoadTicksMax = 0;
  worldOptions.keepHistory = false;
  World world(worldOptions);
  uint64_t playerQuestions = 0;  // start-up asks once, then every pass once
  for (auto& [hash, handler] : world.Handlers()) {
    if (hash == natives::kPlayerPed) {
      host.On(hash, [&playerQuestions, answer = std::move(handler)](NativeCall& call) {
        ++playerQuestions;
        answer(call);
      });
    } else {
      host.On(hash, std::move(handler));
    }
  }
  host.AddTickHook([&world] { world.Step(); });

  PluginModule module(options.modulePath);
  if (!module.Loaded()) {
    *error = "cannot load the plugin module " + options.modulePath + ": " + module.Error();
    return false;
  }
  host.StartRegisteredScript();
  const std::filesystem::path log = game.PluginFolder() / kLogFileName;
  // At least 1, since the loop takes a remainder by it.
  const uint64_t every = std::max<uint64_t>(1, options.reportEvery);
  for (uint64_t done = 0; done < options.ticks;) {
    // With 2,500,000 ticks and a report every 1,000,000, the chunks are 1,000,000, 1,000,000 and
    // 500,000.
    uint64_t chunk = std::min(every - done % every, options.ticks - done);
    host.RunTicks(chunk);
    done += chunk;
    SoakPoint point;
    point.ticks = done;
    // Leaves out the start-up question; the test keeps the unsigned count from wrapping when none
    // was asked.
    point.passes = playerQuestions > 0 ? playerQuestions - 1 : 0;
    point.waits = host.WaitCount();
    point.scriptRunning = host.ScriptRunning();
    point.wildHorseEvents = world.Stats().wildHorseEvents;
    point.horsesCreated = world.Stats().horsesCreated;
    std::error_code ignored;
    uint64_t logBytes = std::filesystem::file_size(log, ignored);
    // file_size returns -1 when it fails, for instance while there is no log; that is reported as
    // 0.
    point.logBytes = logBytes == static_cast<uint64_t>(-1) ? 0 : logBytes;
    point.peakRssKb = PeakRssKb();
    point.heapBytes = HeapInUse();
    report(point);
  }
  module.Unload();
  return true;
}

}  // namespace tamberlo::sim
