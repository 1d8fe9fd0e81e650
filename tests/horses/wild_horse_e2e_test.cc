// The loaded plugin in a small scripted world: start-up, the cooldown, a wild
// horse that leads to one more, and the next one read only after the cooldown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/expected_calls.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "sim/world/jenkins_hash.h"
#include "tests/float_bits.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using sim::ExpectedArg;
using sim::ExpectedCall;

constexpr int32_t kPlayerHandle = 7;
constexpr const char* kModel = "A_C_Horse_Wild";
// 2048 cooldown units a pass: 10000 takes 5 passes, 30000 takes 15.
constexpr float kFrame = 1.0f / 2048.0f;

// The host's events cut into passes: everything up to and including each wait.
std::vector<std::vector<sim::HostEvent>> Passes(const std::vector<sim::HostEvent>& events) {
  std::vector<std::vector<sim::HostEvent>> passes(1);
  for (const sim::HostEvent& event : events) {
    if (event.kind != sim::HostEvent::Kind::kNative && event.kind != sim::HostEvent::Kind::kWait)
      continue;
    passes.back().push_back(event);
    if (event.kind == sim::HostEvent::Kind::kWait) passes.emplace_back();
  }
  passes.pop_back();
  return passes;
}

TEST(WildHorseEndToEnd, ExtraHorseAfterTheCooldownAndTheNextOnlyAfterTheNext) {
  sim::GameDir dir;
  dir.WriteSettings(std::string("spawn_frequency=0.5\nhorse_models=") + kModel + "\n");
  sim::TestHost host;
  sim::HostedGame world(host);
  world.state.SetPlayer(kPlayerHandle, {100.0f, -20.0f, 1.0f});
  world.state.SetFrameValue(kFrame);
  world.state.AddModel(kModel);
  world.state.SetNextHandle(900);

  // Start-up takes ticks 1 and 2; pass k runs in tick k + 2. Passes 1-5 cool
  // down, pass 6 watches and spawns, passes 7-21 cool down, pass 22 watches.
  world.state.AddWildHorse(501, {100.5f, -20.25f, 1.11f});
  world.state.AddWildHorse(502, {0.0f, 0.0f, 0.0f});
  world.state.AddWildHorse(503, {-40.0f, 60.0f, 2.0f});
  world.state.AddEventAtTick(5, sim::GameState::PedCreated(502));   // pass 3: cooling
  world.state.AddEventAtTick(8, sim::GameState::PedCreated(501));   // pass 6: spawns
  world.state.AddEventAtTick(15, sim::GameState::PedCreated(502));  // pass 13: cooling
  world.state.AddEventAtTick(24, sim::GameState::PedCreated(503));  // pass 22: spawns
  world.state.QueueRandomInts({1234, 6, 0});  // 0.1234 <= 0.5; 6 away; the only model
  world.state.QueueRandomFloats({0.0f});      // along x

  sim::PluginModule plugin(TAMBERLO_MODULE_PATH);
  ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
  host.StartRegisteredScript();
  host.RunTicks(24);

  // The first extra horse: 6 along x from the wild one, 0.3 higher (in double).
  ASSERT_EQ(world.record.ExtraHorses().size(), 2u);
  const sim::ExtraHorse& first = world.record.ExtraHorses()[0];
  EXPECT_EQ(first.ped, 900);
  EXPECT_EQ(first.modelHash, sim::JenkinsHash(kModel));
  EXPECT_EQ(FloatBits(first.position.x), FloatBits(106.5f));
  EXPECT_EQ(FloatBits(first.position.y), FloatBits(-20.25f));
  EXPECT_EQ(FloatBits(first.position.z), FloatBits(1.40999997f));
  EXPECT_EQ(world.record.ExtraHorses()[1].position.x, -37.0f);  // the lowest draws: 3 away
  EXPECT_EQ(world.record.ReleasedEntities(), (std::vector<int32_t>{900, 901}));

  // Events were read in passes 6 and 22 only.
  std::vector<std::vector<sim::HostEvent>> passes = Passes(host.Events());
  ASSERT_EQ(passes.size(), 2u + 22u);  // two start-up waits, then 22 passes
  for (size_t k = 1; k <= 22; ++k) {
    bool reads = false;
    for (const sim::HostEvent& e : passes[k + 1])
      reads = reads || e.IsNative(test_natives::kEventCount);
    EXPECT_EQ(reads, k == 6 || k == 22) << "pass " << k;
  }

  // A cooling pass: the player, the frame value, the wait.
  const std::vector<ExpectedCall> cooling = {
      {test_natives::kPlayerPed, {}}, {test_natives::kFrameTime, {}}, ExpectedCall::Wait(0)};
  EXPECT_EQ(sim::CompareCalls(passes[1 + 3], cooling), "");  // pass 3, its event unread

  // The spawn pass, every native in order.
  const uint32_t model = sim::JenkinsHash(kModel);
  const float qx = 106.5f, qy = -20.25f, qz = 1.40999997f;
  const std::vector<ExpectedCall> spawn = {
      {test_natives::kPlayerPed, {}},
      {test_natives::kEventCount, {0}},
      {test_natives::kEventType, {0, 0}},
      {test_natives::kNameHash, {ExpectedArg::Text("EVENT_PED_CREATED")}},
      {test_natives::kEventData, {0, 0, ExpectedArg::Any(), 1}},
      {test_natives::kPedModelOf, {501}},
      {test_natives::kIsHorseModel, {4}},
      {test_natives::kIsWildAnimal, {501}},
      {test_natives::kRandomInt, {0, 10000}},
      {test_natives::kEntityPosition, {501, 1, 0}},
      {test_natives::kRandomInt, {3, 10}},
      {test_natives::kRandomFloat, {0.0f, 1.0f}},
      {test_natives::kRandomInt, {0, 1}},
      {test_natives::kEntityPosition, {kPlayerHandle, 1, 0}},
      {test_natives::kDistance, {100.0f, -20.0f, 1.0f, qx, qy, qz, 1}},
      {test_natives::kNameHash, {ExpectedArg::Any()}},
      {test_natives::kRequestModel, {model, 0}},
      {test_natives::kModelLoaded, {model}},
      {test_natives::kCreatePed, {model, qx, qy, qz, 0.0f, 0, 0, 0, 0}},
      {0x1913FE4CBF41C463, {900, 130, 0}},
      {0x283978A15512B2FE, {900, 1}},
      {0xAEB97D84CDF3C00B, {900, 1}},
      {test_natives::kReleasePed, {ExpectedArg::Any()}},
      ExpectedCall::Wait(0),
  };
  EXPECT_EQ(sim::CompareCalls(passes[1 + 6], spawn), "");

  // A watching pass with no event: the player, the count, the wait.
  host.ClearEvents();
  world.state.SetFrameValue(1.0f / 100000.0f);  // the next cooldown is over in one pass
  host.RunTicks(2);
  passes = Passes(host.Events());
  ASSERT_EQ(passes.size(), 2u);
  const std::vector<ExpectedCall> watching = {
      {test_natives::kPlayerPed, {}}, {test_natives::kEventCount, {0}}, ExpectedCall::Wait(0)};
  EXPECT_EQ(sim::CompareCalls(passes[1], watching), "");

  // The log: banner, settings, then the creation line of the first horse.
  std::string log = dir.ReadLog();
  EXPECT_NE(log.find("Tamberlo by Orvend - 1.0.0\n"), std::string::npos);
  EXPECT_NE(
      log.find(
          "] creating horse: A_C_Horse_Wild at coords: 106.5,-20.25,1.41. distance from player: "
          "6.517715\n"),
      std::string::npos)
      << log;
  EXPECT_EQ(log.find("Something wrong happened"), std::string::npos);
  EXPECT_TRUE(host.ScriptRunning());
}

}  // namespace
}  // namespace tamberlo
