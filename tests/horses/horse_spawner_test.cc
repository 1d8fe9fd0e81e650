#include "horses/horse_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "sim/host/expected_calls.h"
#include "sim/world/jenkins_hash.h"
#include "tests/horses/horse_fixture.h"

namespace tamberlo {
namespace {

using sim::ExpectedArg;
using sim::ExpectedCall;

constexpr uint32_t kWildValue = 4;

class HorseSpawnerTest : public HorseWorldTest {
 protected:
  // A spawner that watches from its first tick.
  HorseSpawner Watching() {
    HorseSpawner spawner{&creator};
    spawner.cooldown = 0;
    return spawner;
  }
};

TEST_F(HorseSpawnerTest, StartsCoolingFromTenThousand) {
  HorseSpawner spawner{&creator};
  EXPECT_EQ(spawner.cooldown, 10000);
}

// One cooling tick: cooldown - 1/F in double, cut toward zero, and at least 1
// lower than before: a frame value whose step is negative or vanishes must
// not hold the spawner cooling for good.
TEST_F(HorseSpawnerTest, CoolingTickLowersByTheFrameStep) {
  struct Case {
    int32_t start;
    float frame;
    int32_t after;
  };
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {10000, 0.5f, 9998},
      {10000, 1.0f, 9999},
      {10000, 1.5f, 9999},  // 9999.33 cut to 9999
      {10000, 4.0f, 9999},  // F > 1 lowers by exactly 1
      {5, 0.3f, 1},         // 5 - 3.33 = 1.67 cut to 1
      {1, 0.25f, -3},       // may go below zero
      {1, 3.0f, 0},         // 0.67 cut toward zero
      {1, 0.0f, kLowest},   // an endless step ends the cooldown
      {1, std::nanf(""), kLowest},
      {1, -0.0f, kLowest},
      {10000, -1.0f, 9999},  // a negative F would raise it
      {10000, -0.016f, 9999},
      {10000, -1e-9f, 9999},
      {10000, -1e-10f, kLowest},  // the step leaves the 32-bit range
      {10000, kInfinity, 9999},   // the step vanishes
      {10000, -kInfinity, 9999},
      {10000, 1e30f, 9999},
  };
  for (const Case& c : cases) {
    host.ClearEvents();
    world.state.SetFrameValue(c.frame);
    HorseSpawner spawner{&creator};
    spawner.cooldown = c.start;
    spawner.Tick();
    EXPECT_EQ(spawner.cooldown, c.after) << c.start << " with F " << c.frame;
    EXPECT_EQ(sim::CompareCalls(host.Events(), {{test_natives::kFrameTime, {}}}), "") << c.frame;
  }
}

// Events of cooling ticks are never looked at; the first tick that begins at
// 0 or below reads the queue.
TEST_F(HorseSpawnerTest, ReadsNoEventUntilTheCooldownHasRunOut) {
  world.state.SetFrameValue(1.0f / 2048.0f);  // 2048 a tick: 10000 takes 5 ticks
  world.state.AddWildHorse(50, {10.0f, 10.0f, 0.0f});
  HorseSpawner spawner{&creator};
  for (int tick = 1; tick <= 5; ++tick) {
    host.Tick();
    world.state.AddEvent(sim::GameState::PedCreated(50));
    spawner.Tick();
    EXPECT_EQ(host.CountCalls(test_natives::kEventCount), 0u) << tick;
  }
  EXPECT_EQ(spawner.cooldown, -240);
  EXPECT_TRUE(world.record.ExtraHorses().empty());

  host.Tick();
  world.state.AddEvent(sim::GameState::PedCreated(50));
  spawner.Tick();
  EXPECT_EQ(host.CountCalls(test_natives::kEventCount), 1u);
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(spawner.cooldown, 30000);
}

// An event goes on only when its type is the hash of "EVENT_PED_CREATED" and
// the ped passes both host tests; otherwise nothing is logged or created.
TEST_F(HorseSpawnerTest, OnlyAPedCreatedEventOfAWildHorseSpawns) {
  struct Case {
    const char* name;
    const char* eventName;
    bool valuePasses;
    bool pedPasses;
    bool spawns;
  };
  const Case cases[] = {
      {"wild horse", "EVENT_PED_CREATED", true, true, true},
      {"other event", "EVENT_PED_DESTROYED", true, true, false},
      {"first test fails", "EVENT_PED_CREATED", false, true, false},
      {"second test fails", "EVENT_PED_CREATED", true, false, false},
  };
  int32_t ped = 60;
  for (const Case& c : cases) {
    ++ped;
    host.ClearEvents();
    world.state.SetPedTests(ped, kWildValue + ped, c.valuePasses, c.pedPasses);
    world.state.AddEvent({sim::JenkinsHash(c.eventName), ped});
    size_t created = world.record.ExtraHorses().size();
    HorseSpawner spawner = Watching();
    spawner.Tick();
    host.Tick();  // the next frame: the event is gone

    EXPECT_EQ(world.record.ExtraHorses().size(), created + (c.spawns ? 1 : 0)) << c.name;
    EXPECT_EQ(spawner.cooldown, c.spawns ? 30000 : 0) << c.name;
    EXPECT_EQ(LogHas("creating horse: "), c.spawns) << c.name;
    EXPECT_FALSE(LogHas("detected a wild horse spawn")) << c.name;
    // The type is compared with a hash taken for this event.
    std::vector<sim::HostEvent> hashes = host.CallsTo(test_natives::kNameHash);
    ASSERT_FALSE(hashes.empty()) << c.name;
    EXPECT_TRUE(ExpectedArg::Text("EVENT_PED_CREATED").Matches(hashes[0].args[0])) << c.name;
    EXPECT_EQ(host.CountCalls(test_natives::kEventData),
              std::string(c.eventName) == "EVENT_PED_CREATED" ? 1u : 0u)
        << c.name;
    std::filesystem::remove(dir.PluginFolder() / "Log.log");
  }
}

// The chance: spawn when spawn_frequency f >= RandomFloat r; NaN never spawns.
TEST_F(HorseSpawnerTest, SpawnsWhenTheFrequencyReachesTheDraw) {
  struct Case {
    const char* frequencyLine;  // "" for none: the default 0.05
    int32_t draw;               // RandomInt(0, 10000)
    bool spawns;
  };
  const Case cases[] = {
      {"spawn_frequency=0.5\n", 5000, true},
      {"spawn_frequency=0.5\n", 5001, false},
      {"spawn_frequency=0\n", 0, true},
      {"spawn_frequency=0\n", 1, false},
      {"spawn_frequency=1\n", 9999, true},
      {"spawn_frequency=7\n", 9999, true},
      {"spawn_frequency=nan\n", 0, false},
      {"spawn_frequency=-1\n", 0, false},
      {"", 500, true},
      {"", 501, false},
  };
  int32_t ped = 70;
  for (const Case& c : cases) {
    Configure(std::string(c.frequencyLine) + "horse_models=" + kModel + "\n");
    ++ped;
    world.state.AddWildHorse(ped, {0.0f, 0.0f, 0.0f});
    world.state.AddEvent(sim::GameState::PedCreated(ped));
    world.state.QueueRandomInts({c.draw});  // the distance and the model draw their lowest
    size_t created = world.record.ExtraHorses().size();
    HorseSpawner spawner = Watching();
    spawner.Tick();
    host.Tick();
    EXPECT_EQ(world.record.ExtraHorses().size(), created + (c.spawns ? 1 : 0))
        << c.frequencyLine << c.draw;
    EXPECT_EQ(spawner.cooldown, c.spawns ? 30000 : 0) << c.frequencyLine << c.draw;
  }
}

TEST_F(HorseSpawnerTest, TwoWildHorsesInOneTickBothSpawn) {
  world.state.AddWildHorse(81, {100.0f, 0.0f, 0.0f});
  world.state.AddWildHorse(82, {-100.0f, 0.0f, 0.0f});
  world.state.AddEvent(sim::GameState::PedCreated(81));
  world.state.AddEvent({sim::JenkinsHash("EVENT_PED_DESTROYED"), 83});
  world.state.AddEvent(sim::GameState::PedCreated(82));
  HorseSpawner spawner = Watching();
  spawner.Tick();
  ASSERT_EQ(world.record.ExtraHorses().size(), 2u);
  EXPECT_EQ(world.record.ExtraHorses()[0].position.x, 103.0f);
  EXPECT_EQ(world.record.ExtraHorses()[1].position.x, -97.0f);
  EXPECT_EQ(spawner.cooldown, 30000);
}

// Every native of a spawn, in order, with its arguments.
TEST_F(HorseSpawnerTest, SpawnMakesTheseNativesInOrder) {
  constexpr int32_t kWild = 90;
  const Vector3 wildAt{12.5f, -56.0f, 0.25f};
  world.state.AddWildHorse(kWild, wildAt);
  world.state.AddEvent(sim::GameState::PedCreated(kWild));
  world.state.QueueRandomInts({42, 6, 0});  // chance, distance, model
  world.state.QueueRandomFloats({0.0f});    // direction: along x
  world.state.SetNextHandle(700);
  HorseSpawner spawner = Watching();
  spawner.Tick();

  const uint32_t model = sim::JenkinsHash(kModel);
  const Vector3 q{18.5f, -56.0f, static_cast<float>(0.25 + 0.3)};
  const std::vector<ExpectedCall> expected = {
      {test_natives::kEventCount, {0}},
      {test_natives::kEventType, {0, 0}},
      {test_natives::kNameHash, {ExpectedArg::Text("EVENT_PED_CREATED")}},
      {test_natives::kEventData, {0, 0, &spawner.eventData[0], 1}},
      {test_natives::kPedModelOf, {kWild}},
      {test_natives::kIsHorseModel, {kWildValue}},
      {test_natives::kIsWildAnimal, {kWild}},
      {test_natives::kRandomInt, {0, 10000}},
      {test_natives::kEntityPosition, {kWild, 1, 0}},
      {test_natives::kRandomInt, {3, 10}},
      {test_natives::kRandomFloat, {0.0f, 1.0f}},
      {test_natives::kRandomInt, {0, 1}},
      {test_natives::kEntityPosition, {kPlayer, 1, 0}},
      {test_natives::kDistance, {0.0f, 0.0f, 0.0f, q.x, q.y, q.z, 1}},
      {test_natives::kNameHash, {ExpectedArg::Text(kModel)}},
      {test_natives::kRequestModel, {model, 0}},
      {test_natives::kModelLoaded, {model}},
      {test_natives::kCreatePed, {model, q.x, q.y, q.z, 0.0f, 0, 0, 0, 0}},
      {0x1913FE4CBF41C463, {700, 130, 0}},
      {0x283978A15512B2FE, {700, 1}},
      {0xAEB97D84CDF3C00B, {700, 1}},
      {test_natives::kReleasePed, {ExpectedArg::Any()}},
  };
  EXPECT_EQ(sim::CompareCalls(host.Events(), expected), "");
  // The release native is handed the address of the ped's handle.
  EXPECT_EQ(world.record.ReleasedEntities(), std::vector<int32_t>{700});
}

// A ped-created event whose data the host leaves unfilled names no ped: the
// ped of the event before it is not taken again.
TEST_F(HorseSpawnerTest, UnfilledEventDataNamesNoPed) {
  world.state.AddWildHorse(85, {});
  world.state.AddEvent(sim::GameState::PedCreated(85));
  world.state.AddEvent(sim::GameState::PedCreatedWithoutData());
  HorseSpawner spawner = Watching();
  spawner.Tick();
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  std::vector<sim::HostEvent> tested = host.CallsTo(test_natives::kPedModelOf);
  ASSERT_EQ(tested.size(), 2u);
  EXPECT_EQ(tested[0].args[0], 85u);
  EXPECT_EQ(tested[1].args[0], 0u);
}

// A spawn_frequency that is no number leaves the tick: later events of that
// tick are not looked at and the cooldown keeps its value.
TEST_F(HorseSpawnerTest, UnreadableFrequencyLeavesTheTick) {
  Configure(std::string("spawn_frequency=often\nhorse_models=") + kModel + "\n");
  world.state.AddWildHorse(91, {});
  world.state.AddWildHorse(92, {});
  world.state.AddEvent(sim::GameState::PedCreated(91));
  world.state.AddEvent(sim::GameState::PedCreated(92));
  HorseSpawner spawner = Watching();
  EXPECT_THROW(spawner.Tick(), std::invalid_argument);
  EXPECT_EQ(host.CountCalls(test_natives::kEventType), 1u);
  EXPECT_EQ(spawner.cooldown, 0);
  EXPECT_TRUE(world.record.ExtraHorses().empty());
}

// A model that never loads creates nothing, but the cooldown starts all the
// same: a wrong name costs one bounded wait per cooldown, not one per horse.
TEST_F(HorseSpawnerTest, ModelThatNeverLoadsStillStartsTheCooldown) {
  Configure("spawn_frequency=1\nhorse_models=A_C_Horse_Typo\n");
  world.state.AddWildHorse(93, {});
  world.state.AddEvent(sim::GameState::PedCreated(93));
  HorseSpawner spawner = Watching();
  spawner.Tick();
  EXPECT_TRUE(world.record.ExtraHorses().empty());
  EXPECT_EQ(spawner.cooldown, 30000);
}

}  // namespace
}  // namespace tamberlo
