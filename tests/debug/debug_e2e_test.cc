// The plugin built with the debug switch on, loaded as the game's host loads
// it: hotkeys through the host's keyboard handler, the aim read-out, and the
// talkative, eager spawner.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int32_t kPlayer = 7;
constexpr const char* kModel = "A_C_Horse_Wild";
constexpr uint32_t kZKey = 90;

class DebugBuild : public ::testing::Test {
 protected:
  DebugBuild() {
    dir.WriteSettings(std::string("spawn_frequency=-1\nhorse_models=") + kModel + "\n");
    world.state.SetPlayer(kPlayer, {100.0f, -20.0f, 1.0f});
    world.state.SetDirection(kPlayer, {0.6f, 0.8f, 0.0f});
    world.state.AddModel(kModel);
    world.state.SetNextHandle(900);
  }

  // Loads the plugin and runs its start-up (two ticks).
  void Start() {
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    host.StartRegisteredScript();
    host.RunTicks(2);
  }

  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedGame world{host};
  sim::PluginModule plugin{TAMBERLO_MODULE_PATH};
};

TEST_F(DebugBuild, ZCreatesAHorseAheadOnlyWhileUnarmed) {
  Start();
  world.state.SetPlayerWeapon(sim::JenkinsHash("WEAPON_REPEATER_CARBINE"));
  host.SendKey(kZKey, true, true);
  host.RunTicks(3);
  EXPECT_TRUE(world.record.ExtraHorses().empty());

  world.state.SetPlayerWeapon(sim::JenkinsHash("WEAPON_UNARMED"));
  host.SendKey(kZKey, true, true);
  host.RunTicks(3);
  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(world.record.ExtraHorses()[0].modelHash, sim::JenkinsHash(kModel));
  EXPECT_EQ(world.record.ExtraHorses()[0].position.x, 109.0f);
  EXPECT_EQ(world.record.ExtraHorses()[0].position.y, -8.0f);
  EXPECT_EQ(world.record.ExtraHorses()[0].position.z, 1.0f);
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()),
            std::vector<std::string>{"spawned a horse"});
  EXPECT_TRUE(world.record.ReleasedEntities().empty());
  EXPECT_TRUE(host.ScriptRunning());
}

// The number of the entity aimed at is drawn at (0, 0) in every frame of the
// aim, and nothing is drawn once the aim ends.
TEST_F(DebugBuild, AimedEntityNumberIsDrawnEveryTickOfTheAim) {
  constexpr int32_t kTarget = 321;
  world.state.SetEntityNumber(kTarget, -1749);
  Start();
  world.state.SetPlayerWeapon(sim::JenkinsHash("WEAPON_REVOLVER_CATTLEMAN"));
  host.RunTicks(2);  // armed, aiming at nothing
  uint64_t aimFrom = host.TickNumber() + 1;
  world.state.SetPlayerAim(kTarget);
  host.RunTicks(4);
  world.state.SetPlayerAim(0);
  host.RunTicks(3);

  std::vector<uint64_t> ticks;
  for (const sim::ScreenText& drawn : world.record.DrawnTexts()) {
    ticks.push_back(drawn.tick);
    EXPECT_EQ(drawn.text, "<FONT FACE='$title' COLOR='#ffffff'>-1749</FONT>");
    EXPECT_EQ(drawn.x, 0.0f);
    EXPECT_EQ(drawn.y, 0.0f);
  }
  EXPECT_EQ(ticks, (std::vector<uint64_t>{aimFrom, aimFrom + 1, aimFrom + 2, aimFrom + 3}));
}

// spawn_frequency -1 never spawns in the delivered build.
TEST_F(DebugBuild, WildHorseIsReportedAndAlwaysSpawns) {
  world.state.SetFrameValue(1.0f / 100000.0f);  // any cooldown is over in one pass
  world.state.AddWildHorse(501, {100.0f, -10.0f, 1.0f});
  world.state.AddEventAtTick(4, sim::GameState::PedCreated(501));  // pass 2: watching
  Start();
  host.RunTicks(3);

  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()),
            std::vector<std::string>{"spawned a horse"});
  EXPECT_TRUE(world.record.ReleasedEntities().empty());
  std::vector<std::string> log = dir.LogMessages();
  auto detected = std::find(log.begin(), log.end(),
                            "detected a wild horse spawn. distance from player: 10.000000");
  ASSERT_NE(detected, log.end());
  auto creating = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("creating horse: A_C_Horse_Wild at coords: ", 0) == 0;
  });
  EXPECT_LT(detected, creating);
  EXPECT_NE(creating, log.end());
}

}  // namespace
}  // namespace tamberlo
