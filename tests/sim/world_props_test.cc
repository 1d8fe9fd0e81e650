// The world's objects, peds' task sequences, animation dictionaries and
// scenario points, answered to natives called the way the plugin calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "host/native.h"
#include "sim/host/attach_game.h"
#include "sim/world/jenkins_hash.h"
#include "tests/native_hashes.h"

namespace tamberlo::sim {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

constexpr const char* kGallows = "script_re@public_hanging@lever";

class ScriptedWorld : public ::testing::Test {
 protected:
  TestHost host;
  HostedGame world{host};
};

// The game's world has the gallows dictionary, which loads three ticks after
// it is first asked for; a scripted world has only the dictionaries it is given.
TEST(WorldAnimDictionaries, TheGameHasTheGallowsDictionaryAndLoadsIt) {
  TestHost host;
  HostedGame world(host, GameOptions{});
  EXPECT_TRUE(Invoke<bool>(kAnimDictExists, kGallows));
  EXPECT_FALSE(Invoke<bool>(kAnimDictExists, "no@such@dict"));
  host.RunTicks(5);  // not asked for: not loading
  EXPECT_FALSE(Invoke<bool>(kAnimDictLoaded, kGallows));
  Invoke(kRequestAnimDict, kGallows);
  host.RunTicks(2);
  Invoke(kRequestAnimDict, kGallows);  // asking again does not restart it
  EXPECT_FALSE(Invoke<bool>(kAnimDictLoaded, kGallows));
  host.Tick();
  EXPECT_TRUE(Invoke<bool>(kAnimDictLoaded, kGallows));
}

TEST_F(ScriptedWorld, DictionariesLoadedNeverOrAfterTheirTicks) {
  world.state.AddLoadedAnimDictionary("loaded");
  world.state.AddAnimDictionary("never", GameState::kNeverLoads);
  world.state.AddAnimDictionary("at once", 0);
  EXPECT_FALSE(Invoke<bool>(kAnimDictExists, kGallows));
  EXPECT_TRUE(Invoke<bool>(kAnimDictLoaded, "loaded"));
  EXPECT_FALSE(Invoke<bool>(kAnimDictLoaded, "at once"));
  Invoke(kRequestAnimDict, "at once");
  Invoke(kRequestAnimDict, "never");
  EXPECT_TRUE(Invoke<bool>(kAnimDictLoaded, "at once"));
  host.RunTicks(100);
  EXPECT_TRUE(Invoke<bool>(kAnimDictExists, "never"));
  EXPECT_FALSE(Invoke<bool>(kAnimDictLoaded, "never"));
}

// A sequence is filled while open and performed over the ticks: the ped walks
// (1.4 units a second at speed 1), then turns, then plays its animation for
// two seconds; the progress is the current task, -1 once all are done.
TEST_F(ScriptedWorld, APedPerformsItsSequenceTaskByTask) {
  world.state.Place(77, {0.0f, 0.0f, 0.0f});
  world.state.SetNextSequence(31);
  int32_t sequence = 0;
  Invoke(kOpenSequence, &sequence);
  ASSERT_EQ(sequence, 31);
  Invoke(kTaskGoTo, 0, 2.0f, 0.0f, 0.0f, 1.0f, 5000, 90.0f, 0.0f, 0);
  Invoke(kTaskTurn, 0, 180.0f, 4000);
  Invoke(kTaskPlayAnim, 0, kGallows, "pull", 8.0f, -8.0f, 4000, 0, 0.0f, 0, 0, 0, 0, 0);
  Invoke(kCloseSequence, sequence);
  Invoke(kTaskTurn, 0, 45.0f, 4000);  // no open sequence: goes nowhere
  EXPECT_EQ(Invoke<int32_t>(kSequenceProgress, 77), -1);
  Invoke(kPerformSequence, 77, sequence);

  const int32_t expected[] = {0, 0, 1, 2, 2, -1};  // tick by tick
  for (size_t tick = 0; tick < std::size(expected); ++tick) {
    EXPECT_EQ(Invoke<int32_t>(kSequenceProgress, 77), expected[tick]) << tick;
    if (tick == 1) {
      EXPECT_FLOAT_EQ(world.state.PositionOf(77).x, 1.4f);
    }
    host.Tick();
  }
  EXPECT_FLOAT_EQ(world.state.PositionOf(77).x, 2.0f);
  EXPECT_FLOAT_EQ(Invoke<float>(kEntityHeading, 77), 180.0f);
}

// Objects turn, move and play animations of loaded dictionaries; an
// animation stops only when the one named plays.
TEST_F(ScriptedWorld, ObjectsTurnMoveAndPlayAnimations) {
  int32_t trapdoor = world.state.PlaceObject(0x8D56096B, {1.0f, 2.0f, 3.0f});
  Invoke(kSetRotation, trapdoor, 270.0f, 0.0f, -80.0f, 2, 1);
  Vector3 rotation = Invoke<Vector3>(kEntityRotation, trapdoor, 2);
  EXPECT_EQ(rotation.x, 270.0f);
  EXPECT_EQ(rotation.z, -80.0f);
  EXPECT_FLOAT_EQ(Invoke<float>(kEntityHeading, trapdoor), 280.0f);
  Invoke(kSetCoords, trapdoor, 4.0f, 5.0f, 6.0f, 1, 1, 1, 1);
  EXPECT_EQ(Invoke<Vector3>(kEntityPosition, trapdoor, 1, 0).y, 5.0f);

  Invoke(kPlayEntityAnim, trapdoor, "open", kGallows, 1000.0f, 0, 1, 1, 0.28f, 0x8000);
  EXPECT_EQ(world.state.FindObject(trapdoor)->animation, "");  // the dictionary is not loaded
  world.state.AddLoadedAnimDictionary(kGallows);
  Invoke(kPlayEntityAnim, trapdoor, "open", kGallows, 1000.0f, 0, 1, 1, 0.28f, 0x8000);
  EXPECT_EQ(world.state.FindObject(trapdoor)->animation, "open");
  Invoke(kStopEntityAnim, trapdoor, "close", kGallows, 0.0f);
  EXPECT_EQ(world.state.FindObject(trapdoor)->animation, "open");
  Invoke(kStopEntityAnim, trapdoor, "open", kGallows, 0.0f);
  EXPECT_EQ(world.state.FindObject(trapdoor)->animation, "");
  EXPECT_EQ(world.record.Stats().noEntityCalls, 0u);
}

TEST_F(ScriptedWorld, SearchesFindWhatIsSoughtButMissingModels) {
  world.state.SetSearchesFind(true);
  world.state.SetObjectMissing(0x49446542);
  int32_t chair = Invoke<int32_t>(kFindObject, 1.0f, 2.0f, 3.0f, 2.0f, 0xA9EFBB71, 0, 0, 0);
  EXPECT_NE(chair, 0);
  EXPECT_EQ(world.state.FindObject(chair)->position.z, 3.0f);
  EXPECT_EQ(Invoke<int32_t>(kFindObject, 1.5f, 2.0f, 3.0f, 2.0f, 0xA9EFBB71, 0, 0, 0), chair);
  EXPECT_EQ(Invoke<int32_t>(kFindObject, 1.0f, 2.0f, 3.0f, 2.0f, 0x49446542, 0, 0, 0), 0);
}

// A point on an object stands at the object plus its offset; a removed or
// dropped point no longer exists. The 32-bit results keep the stale high half.
TEST_F(ScriptedWorld, ScenarioPointsAreMadeMovedAndRemoved) {
  int32_t chair = world.state.PlaceObject(0xA9EFBB71, {10.0f, 20.0f, 30.0f});
  world.state.SetStaleHighHalf(0xABCD0000);
  uint64_t onChair = Invoke<uint64_t>(kCreatePointOnObject, chair, JenkinsHash("PROP_SEAT"), 0.0f,
                                      0.0f, 0.5f, 180.0f, 0, -1, 1);
  EXPECT_EQ(onChair >> 32, 0xABCD0000u);
  auto seat = static_cast<int32_t>(onChair);
  uint64_t free = Invoke<uint64_t>(kCreatePointAt, JenkinsHash("SMOKE"), 1.0f, 2.0f, 3.0f, 90.0f,
                                   0xFFFFFFFFFB62C5FCull, -1, 1);
  auto smoke = static_cast<int32_t>(free);
  ASSERT_EQ(world.state.ScenarioPoints().size(), 2u);
  EXPECT_EQ(world.state.ScenarioPoints()[0].object, chair);
  EXPECT_EQ(world.state.ScenarioPoints()[0].position.z, 30.5f);
  EXPECT_EQ(world.state.ScenarioPoints()[1].position.y, 2.0f);

  Invoke(kSetPointPosition, smoke, 5.0f, 6.0f, 7.0f, 1);
  EXPECT_EQ(world.state.ScenarioPoints()[1].position.y, 6.0f);
  EXPECT_EQ(Invoke<uint64_t>(kPointExists, seat), 0xABCD000000000001ull);
  Invoke(kRemovePoint, seat);
  world.state.DropScenarioPoint(smoke);
  EXPECT_EQ(static_cast<uint32_t>(Invoke<uint64_t>(kPointExists, seat)), 0u);
  EXPECT_EQ(static_cast<uint32_t>(Invoke<uint64_t>(kPointExists, smoke)), 0u);
}

}  // namespace
}  // namespace tamberlo::sim
