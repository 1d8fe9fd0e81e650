// The plugin in a world and a host that misbehave: natives that answer 0,
// entities that do not exist, a wrong event count, event data left unfilled,
// random numbers out of their range, a model that never loads, wild frame
// values and a log that cannot be written. Whatever happens, the plugin keeps
// running its passes and its log stays well formed.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "sim/scenarios/scenario.h"

namespace tamberlo::sim {
namespace {

constexpr const char* kCreating = "[stamp] creating horse: ";
constexpr const char* kFailure = "[stamp] Something wrong happened";

const std::string kSettings = std::string("spawn_frequency=1\nhorse_models=") + kModel + "\n";

size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  size_t count = 0;
  for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// The script still runs and waits once in each of the next ticks, and every
// line of its log carries a time stamp. Returns the log's lines.
std::vector<std::string> ExpectStillRunning(PluginRun& run, Checks& checks) {
  uint64_t waits = run.host.WaitCount();
  run.host.RunTicks(3);
  checks.Expect(run.host.ScriptRunning(), "the script is still running");
  checks.ExpectEqual(run.host.WaitCount() - waits, 3, "waits in the last three ticks");
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectEveryLineStamped(lines, checks);
  return lines;
}

// Every native answers 0 from the first: no player, no events, a frame
// value of 0. The plugin starts, loads its settings and runs idle.
void EveryNativeAnswersZero(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings(kSettings);
  run.host.SetFault(NativeFault::Always());
  if (!run.Load(checks)) return;
  run.host.RunTicks(30);

  std::vector<std::string> lines = ExpectStillRunning(run, checks);
  ExpectLinesInOrder(lines, {"[stamp] data file 'Tamberlo/Horses.dat' loaded, lines red: 3"},
                     checks);
  checks.Expect(run.host.NativeCount() > 0, "the plugin calls natives");
  checks.ExpectEqual(run.host.FailedNatives(), run.host.NativeCount(), "natives that failed");
  checks.ExpectEqual(CountStartingWith(lines, kFailure), 0, "contained failures");
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 0, "horses created");
}

// The player's handle and the wild horse name entities the world does not
// have (positions read as the origin), an event names a ped that does not
// exist at all, and creating the ped answers the handle 0: the plugin uses
// the handles as they come and creates one horse at the origin's side.
void EntitiesThatDoNotExist(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  run.world.state.SetFrameValue(kFastFrame);
  run.world.state.AddModel(kModel);
  run.world.state.SetPlayerWithoutPed(4242);
  run.world.state.SetPedTests(kWildHorse, 4, true, true);
  run.world.state.AddEventAtTick(kWatchingTick, GameState::PedCreated(999));
  run.world.state.AddEventAtTick(kWatchingTick, GameState::PedCreated(kWildHorse));
  run.game.WriteSettings(kSettings);
  run.host.SetFault(NativeFault::Always(kCreatePedNative));
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);

  std::vector<std::string> lines = ExpectStillRunning(run, checks);
  checks.ExpectEqual(CountStartingWith(lines, std::string(kCreating) + kModel +
                                                  " at coords: 3,0,0.3. distance from player: "),
                     1, "creation lines at (3, 0, 0.3)");
  checks.Expect(run.world.record.ReleasedEntities() == std::vector<int32_t>{0},
                "the handle 0 is released as it came");
  checks.ExpectEqual(CountStartingWith(lines, kFailure), 0, "contained failures");
}

// The game reports ten thousand events more than there are, and one
// ped-created event comes with no data: only the wild horse leads to a horse.
void WrongEventCountAndUnfilledData(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.world.state.SetEventCountSurplus(10000);
  run.world.state.AddEventAtTick(kWatchingTick - 1, GameState::PedCreatedWithoutData());
  run.world.state.AddEventAtTick(kWatchingTick, GameState::PedCreatedWithoutData());
  run.game.WriteSettings(kSettings);
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);

  std::vector<std::string> lines = ExpectStillRunning(run, checks);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1, "horses created");
  checks.ExpectEqual(CountStartingWith(lines, kCreating), 1, "creation lines");
  checks.ExpectEqual(CountStartingWith(lines, kFailure), 0, "contained failures");
}

// Random numbers outside their ranges. A model index past either end of the
// list is a contained failure and creates nothing; a chance, a distance and
// a direction out of range are used as they come.
void RandomOutOfRange(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.world.state.AddEventAtTick(kWatchingTick + 2, GameState::PedCreated(kWildHorse));
  run.world.state.AddEventAtTick(kWatchingTick + 4, GameState::PedCreated(kWildHorse));
  // Per spawn: the chance, the distance, the model.
  run.world.state.QueueRandomInts({10000, -7, 1, -1, 1000000, -1, 0, 3, 0});
  run.world.state.QueueRandomFloats({5.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()});
  run.game.WriteSettings(kSettings);
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 8);

  std::vector<std::string> lines = ExpectStillRunning(run, checks);
  checks.ExpectEqual(CountStartingWith(lines, kFailure), 2, "contained failures");
  checks.ExpectEqual(CountStartingWith(lines, "[stamp] Fatal: "), 2, "failure texts");
  checks.ExpectEqual(run.world.record.Notifications().size(), 2, "failures shown");
  checks.ExpectEqual(CountStartingWith(lines, kCreating), 1, "creation lines");
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1, "horses created");
}

// A model name the game does not know: the creation is logged, the wait for
// the model ends within its bound, nothing is created, and the passes go on.
void ModelNeverLoads(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings("spawn_frequency=1\nhorse_models=A_C_Horse_Typo\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 400);

  std::vector<std::string> lines = ExpectStillRunning(run, checks);
  ExpectLinesInOrder(lines,
                     {"[stamp] creating horse: A_C_Horse_Typo at coords: 13,20,1.3. distance "
                      "from player: 8.000000",
                      "[stamp] horse model did not load, nothing created: A_C_Horse_Typo"},
                     checks);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 0, "horses created");
}

// Frame values that are no sound step. 0, not a number or one whose step
// leaves the 32-bit range end every cooldown at once: the wild horse of the
// first watching tick and one a few ticks after it both lead to a horse. A
// negative value, or an infinite one whose step vanishes, still lets the
// start cooldown of 10000 run out within 10000 passes: only the wild horse
// after that leads to one. (Every such value is in the spawner's own tests.)
void WildFrameValues(const std::string& modulePath, Checks& checks) {
  constexpr uint64_t kSoon = kWatchingTick + 6;
  constexpr uint64_t kAfterCooldown = 10010;
  struct Case {
    float frame;
    uint64_t secondWildHorse;  // the tick of the second wild horse
    size_t horses;
  };
  const Case cases[] = {
      {0.0f, kSoon, 2},
      {std::nanf(""), kSoon, 2},
      {-1e-30f, kSoon, 2},
      {-0.016f, kAfterCooldown, 1},
      {std::numeric_limits<float>::infinity(), kAfterCooldown, 1},
  };
  for (const Case& c : cases) {
    PluginRun run(modulePath);
    PrepareWildHorse(run.world);
    run.world.state.SetFrameValue(c.frame);
    run.world.state.AddEventAtTick(c.secondWildHorse, GameState::PedCreated(kWildHorse));
    run.game.WriteSettings(kSettings);
    run.host.SetRecording(false);
    if (!run.Load(checks)) return;
    run.host.RunTicks(c.secondWildHorse + 2);

    char frame[32];
    std::snprintf(frame, sizeof frame, "%g", static_cast<double>(c.frame));
    std::string with = std::string(" with the frame value ") + frame;
    std::vector<std::string> lines = ExpectStillRunning(run, checks);
    checks.ExpectEqual(run.world.record.ExtraHorses().size(), c.horses, "horses created" + with);
    checks.ExpectEqual(CountStartingWith(lines, kFailure), 0, "contained failures" + with);
  }
}

// Log.log replaced by a folder: nothing can be logged, and the plugin does
// its job all the same.
void LogThatCannotBeWritten(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings(kSettings);
  std::filesystem::create_directory(run.game.PluginFolder() / "Log.log");
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);

  ExpectStillRunning(run, checks);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1, "horses created");
  checks.Expect(run.world.record.ReleasedEntities().size() == 1,
                "the horse is released to the game");
  checks.Expect(std::filesystem::is_directory(run.game.PluginFolder() / "Log.log"),
                "the folder in the log's place is left alone");
}

}  // namespace

const std::vector<Scenario>& FaultScenarios() {
  static const std::vector<Scenario> scenarios = {
      {"every_native_answers_zero", EveryNativeAnswersZero},
      {"entities_that_do_not_exist", EntitiesThatDoNotExist},
      {"wrong_event_count_unfilled_data", WrongEventCountAndUnfilledData},
      {"random_out_of_range", RandomOutOfRange},
      {"model_never_loads", ModelNeverLoads},
      {"wild_frame_values", WildFrameValues},
      {"log_cannot_be_written", LogThatCannotBeWritten},
  };
  return scenarios;
}

}  // namespace tamberlo::sim
