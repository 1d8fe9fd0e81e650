// A wild horse that leads to one more, run again and again with one native
// failing (answering 0), the first call in the first run, the second in the
// next, and so on to the last call the run makes; once with that call alone
// failing and once with every call from it on. After each run the plugin is
// running a pass in every tick, its log is well formed, and it has created
// no more horses than the sound run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "horses/horse_creator.h"
#include "sim/scenarios/scenario.h"
#include "tests/native_hashes.h"

namespace tamberlo::sim {
namespace {

constexpr int32_t kWildHorse = 501;
constexpr const char* kModel = "A_C_Horse_Morgan_Bay";
constexpr uint64_t kWatchingTick = 6;
constexpr uint64_t kTicks = kWatchingTick + 4;
// Long enough for the longest wait a failing native can cause: a model that
// never reports loaded.
constexpr uint64_t kSettleTicks = HorseCreator::kModelLoadWaits + 10;

struct SweepRun {
  uint64_t natives = 0;
  size_t horses = 0;
};

// One run of the spawn, with `fault` set before the plugin loads (none when
// null). Every finding goes to `checks`.
SweepRun RunSpawn(const NativeFault* fault, Checks& checks) {
  PluginRun run(TAMBERLO_MODULE_PATH);
  run.world.state.SetPlayer(41, {13.0f, 28.0f, 1.3f});
  run.world.state.SetFrameValue(1.0f / 100000.0f);
  run.world.state.AddModel(kModel);
  run.world.state.AddWildHorse(kWildHorse, {10.0f, 20.0f, 1.0f});
  run.world.state.AddEventAtTick(kWatchingTick, GameState::PedCreated(kWildHorse));
  run.game.WriteSettings(std::string("spawn_frequency=1\nhorse_models=") + kModel + "\n");
  if (fault != nullptr) run.host.SetFault(*fault);
  if (!run.Load(checks)) return {};
  run.host.RunTicks(kTicks);
  SweepRun result{run.host.NativeCount(), 0};

  // Within the longest wait, passes run again, one in every tick: each
  // begins by asking for the player.
  uint64_t passTicksInARow = 0;
  for (uint64_t tick = 0; tick < kSettleTicks && passTicksInARow < 3; ++tick) {
    size_t passes = run.host.CountCalls(test_natives::kPlayerPed);
    run.host.Tick();
    passTicksInARow =
        run.host.CountCalls(test_natives::kPlayerPed) == passes + 1 ? passTicksInARow + 1 : 0;
  }
  checks.Expect(run.host.ScriptRunning(), "the script is still running");
  checks.ExpectEqual(passTicksInARow, 3, "ticks in a row that ran a pass");
  result.horses = run.world.record.ExtraHorses().size();
  ExpectEveryLineStamped(LogLines(run.game.ReadLog(), checks), checks);
  return result;
}

TEST(NativeFaultSweep, EveryCallFailingOnceOrFromThenOn) {
  Checks sound;
  SweepRun baseline = RunSpawn(nullptr, sound);
  ASSERT_TRUE(sound.Passed()) << sound.Failures()[0];
  ASSERT_EQ(baseline.horses, 1u);
  ASSERT_GT(baseline.natives, 0u);

  for (uint64_t n = 1; n <= baseline.natives; ++n) {
    for (NativeFault fault : {NativeFault::Once(n), NativeFault::FromThenOn(n)}) {
      const char* how = fault.calls == 1 ? " alone" : " and every call after it";
      Checks checks;
      SweepRun faulty = RunSpawn(&fault, checks);
      for (const std::string& failure : checks.Failures()) {
        ADD_FAILURE() << "call " << n << how << " failing: " << failure;
      }
      EXPECT_LE(faulty.horses, baseline.horses) << "call " << n << how << " failing";
    }
  }
}

}  // namespace
}  // namespace tamberlo::sim
