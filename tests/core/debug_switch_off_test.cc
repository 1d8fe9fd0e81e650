// The delivered build: its debug switch is off, so no debug native is ever
// called, no hotkey has an effect and the spawner keeps to its chance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "sim/world/jenkins_hash.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

constexpr int32_t kPlayer = 7;
const NativeHash kDebugNatives[] = {kSetPedFlag,
                                    test_natives::kCurrentWeapon,
                                    test_natives::kPlayerId,
                                    test_natives::kPlayerAimsAt,
                                    test_natives::kPlayerTargets,
                                    test_natives::kEntityNumber,
                                    test_natives::kEntityForward};
const uint32_t kHotkeys[] = {90, 75, 112, 114, 88};

// Starts the module at `path` in a world with a player and a wild horse event
// in a watching pass, and runs it while every hotkey is released each tick,
// unarmed and then aiming a weapon at an entity.
struct HotkeyRun {
  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedGame world{host};

  explicit HotkeyRun(const char* path) {
    dir.WriteSettings("spawn_frequency=-1\nhorse_models=A_C_Horse_Wild\n");
    world.state.SetPlayer(kPlayer, {0.0f, 0.0f, 0.0f});
    world.state.SetDirection(kPlayer, {1.0f, 0.0f, 0.0f});
    world.state.AddModel("A_C_Horse_Wild");
    world.state.SetFrameValue(1.0f / 100000.0f);  // the cooldown is over in one pass
    world.state.AddWildHorse(501, {3.0f, 4.0f, 0.0f});
    world.state.AddEventAtTick(4, sim::GameState::PedCreated(501));
    world.state.SetEntityNumber(44, 12);
    sim::PluginModule plugin(path);
    EXPECT_TRUE(plugin.Loaded()) << plugin.Error();
    host.StartRegisteredScript();
    for (int tick = 0; tick < 10; ++tick) {
      if (tick == 5) {
        world.state.SetPlayerWeapon(sim::JenkinsHash("WEAPON_REVOLVER_CATTLEMAN"));
        world.state.SetPlayerAim(44);
      }
      for (uint32_t key : kHotkeys) host.SendKey(key, true, true);
      host.Tick();
    }
    EXPECT_TRUE(host.ScriptRunning());
  }

  bool AnyDebugNative() const {
    for (NativeHash hash : kDebugNatives) {
      if (host.CountCalls(hash) != 0) return true;
    }
    return false;
  }
};

TEST(DebugSwitchOff, NoDebugNativeAndNoHotkeyHasAnEffect) {
  HotkeyRun run(TAMBERLO_MODULE_PATH);
  for (NativeHash hash : kDebugNatives)
    EXPECT_EQ(run.host.CountCalls(hash), 0u) << std::hex << hash;
  EXPECT_TRUE(run.world.record.ExtraHorses().empty());
  EXPECT_TRUE(run.world.record.DrawnTexts().empty());
  EXPECT_TRUE(run.world.record.Notifications().empty());
  // The wild horse event was examined, quietly, and lost its chance.
  EXPECT_EQ(run.host.CountCalls(test_natives::kIsWildAnimal), 1u);
  for (const std::string& line : run.dir.LogMessages()) {
    EXPECT_NE(line.rfind("detected a wild horse spawn", 0), 0u) << line;
  }
}

// The same run makes the module with the switch on call debug natives, so a
// quiet run above is the switch's doing; and the delivered module carries the
// switch that the build option names (by default it is the module above).
TEST(DebugSwitchOff, OnlyTheSwitchKeepsTheRunQuiet) {
  {
    HotkeyRun on(TAMBERLO_MODULE_ON_PATH);
    EXPECT_TRUE(on.AnyDebugNative());
    EXPECT_FALSE(on.world.record.ExtraHorses().empty());
  }
  HotkeyRun delivered(TAMBERLO_DELIVERED_MODULE_PATH);
  EXPECT_EQ(delivered.AnyDebugNative(), TAMBERLO_DELIVERED_DEBUG_MODE != 0);
}

}  // namespace
}  // namespace tamberlo
