// Scenarios: end-to-end runs of the built plugin module against the test host,
// written once and run on both builds, by the Linux tests and by the Wine
// runner. A scenario reports everything it finds wrong to its Checks and
// carries on, so one run lists every fault.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"

namespace tamberlo::sim {

// The natives the scenarios name, as literals of their own: a hash mistyped
// in the plugin does not match them.
inline constexpr NativeHash kPlayerPedNative = 0x096275889B8E0EE0;
inline constexpr NativeHash kCreatePedNative = 0xD49F9B0955C367DE;

class Checks {
 public:
  // Records `what` as a failure unless `ok`.
  void Expect(bool ok, const std::string& what);
  void ExpectEqual(const std::string& actual, const std::string& expected, const std::string& what);
  void ExpectEqual(uint64_t actual, uint64_t expected, const std::string& what);

  bool Passed() const { return failures_.empty(); }
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  std::vector<std::string> failures_;
};

// The line break of the plugin's text files on this platform.
#ifdef _WIN32
inline constexpr const char* kLineBreak = "\r\n";
#else
inline constexpr const char* kLineBreak = "\n";
#endif

// A game folder with the plugin installed in it, the host and its world, and
// the plugin when loaded. Members go in reverse: the plugin unloads while the
// host is still there, and the folder goes last.
class PluginRun {
 public:
  // Copies the module at `modulePath` into a fresh game folder, which holds
  // the plugin's folder Tamberlo/ unless `withPluginFolder` is false.
  explicit PluginRun(const std::string& modulePath, bool withPluginFolder = true);

  // Loads the installed plugin and starts the script it registered; false
  // (with a failure recorded) when it does not load or registers no script.
  bool Load(Checks& checks);
  void Unload();

  GameDir game;
  TestHost host;
  HostedGame world{host};

 private:
  std::string installedPath_;
  std::unique_ptr<PluginModule> plugin_;
};

// The scene the scenarios share: the player, one horse model, and a wild
// horse at (10, 20, 1) that the game creates in tick kWatchingTick, in a
// pass that watches for it (the first pass runs in tick 3, after the two
// waits of start-up). With the game's lowest draws the extra horse stands 3
// away along x, at (13, 20, 1.3), and the player 8 beyond it; its handle is 900.
inline constexpr int32_t kPlayer = 41;
inline constexpr int32_t kWildHorse = 501;
inline constexpr const char* kModel = "A_C_Horse_Morgan_Bay";
inline constexpr uint64_t kWatchingTick = 6;
// A frame value that ends any cooldown in one pass.
inline constexpr float kFastFrame = 1.0f / 100000.0f;
void PrepareWildHorse(HostedGame& world);

// The log's lines, each with a well-formed time stamp written as "[stamp] "
// (lines that continue a message carry none); a line that does not end in
// kLineBreak, or holds a CR of its own, is recorded as a failure.
std::vector<std::string> LogLines(const std::string& log, Checks& checks);

// Expects `expected` to appear in `lines` in this order, each as a whole line,
// other lines allowed between them.
void ExpectLinesInOrder(const std::vector<std::string>& lines,
                        const std::vector<std::string>& expected, Checks& checks);

// Expects every line of `lines` (from LogLines) to carry its time stamp,
// but for the lines that the start-up banner's own line breaks begin.
void ExpectEveryLineStamped(const std::vector<std::string>& lines, Checks& checks);

struct Scenario {
  const char* name;
  void (*run)(const std::string& modulePath, Checks& checks);
};

// The plugin's end-to-end scenarios in a sound world.
const std::vector<Scenario>& PluginScenarios();
// The plugin's end-to-end scenarios in a world and a host that misbehave.
const std::vector<Scenario>& FaultScenarios();
// Both lists, in that order.
std::vector<Scenario> AllScenarios();

}  // namespace tamberlo::sim
