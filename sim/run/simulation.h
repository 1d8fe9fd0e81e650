// Simulation: a run of the plugin module in the world on the Linux host, as
// the game runs it: a game folder with the settings, the module loaded the way
// the host loads it, its script started and the world stepped one game tick at
// a time. The world and the host keep what happened for the caller to read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "sim/world/world.h"

namespace tamberlo::sim {

struct SimulationOptions {
  double minutes = 30.0;                         // of game time
  WorldOptions world;                            // its fps and seed are the run's
  std::string settings;                          // the bytes of Tamberlo/Horses.dat
  std::optional<std::filesystem::path> gameDir;  // default: a fresh temporary folder, kept
  std::string modulePath;                        // the plugin module
};

class Simulation {
 public:
  explicit Simulation(SimulationOptions options);
  ~Simulation();

  // Runs the whole run; `progress` hears (ticks done, ticks in all) now and
  // then. False when the module could not be loaded (see Error()).
  bool Run(const std::function<void(uint64_t, uint64_t)>& progress = {});

  const std::string& Error() const { return error_; }
  uint64_t TotalTicks() const;
  const World& GetWorld() const { return *world_; }
  const TestHost& Host() const { return *host_; }
  const std::filesystem::path& GamePath() const { return gamePath_; }
  std::filesystem::path LogPath() const { return gamePath_ / "Tamberlo" / "Log.log"; }
  // The last `count` lines of the plugin's log.
  std::string LogTail(size_t count) const;

 private:
  SimulationOptions options_;
  std::filesystem::path gamePath_;
  std::unique_ptr<World> world_;
  std::unique_ptr<TestHost> host_;
  std::string error_;
};

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace tamberlo::sim
