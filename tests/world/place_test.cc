#include "world/place.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/test_host.h"
#include "sim/world/jenkins_hash.h"
#include "tests/float_bits.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::HostEvent;
using sim::TestHost;

constexpr uint64_t kAllOnes = 0xFFFFFFFFFFFFFFFF;

// A camp with a chair (object 55) and a free spot, in a world that hands out
// scenario points 901, 902, ... with the high half of their results dirty.
class ScenarioPointsTest : public ::testing::Test {
 protected:
  ScenarioPointsTest() : place(3, ToAreaHash(0xD39FE932), {10, 20, 30}, 50, 0, "Camp", 0) {
    world.state.SetNextHandle(55);
    world.state.PlaceObject(0x49446542, {11, 21, 30});
    world.state.SetNextHandle(901);
    world.state.SetStaleHighHalf(0xFFFFFFFF);
    place.AddObjectSpot({11, 21, 30}, 2, 0x49446542, "PROP_HUMAN_SEAT_BENCH", {0, 0, 1.5f}, 90);
    place.AddSpot({12.5f, -3.25f, 31}, "WORLD_HUMAN_SMOKE", 296);
    host.ClearEvents();
  }

  std::vector<HostEvent> Natives() const {
    std::vector<HostEvent> natives;
    for (const HostEvent& e : host.Events()) {
      if (e.kind == HostEvent::Kind::kNative) natives.push_back(e);
    }
    return natives;
  }

  TestHost host;
  sim::HostedGame world{host};
  Place place;
};

TEST_F(ScenarioPointsTest, CreateMakesOnePointPerSpot) {
  place.CreateScenarioPoints();
  const uint64_t bench = sim::JenkinsHash("PROP_HUMAN_SEAT_BENCH");
  const uint64_t smoke = sim::JenkinsHash("WORLD_HUMAN_SMOKE");
  const std::vector<std::pair<NativeHash, std::vector<uint64_t>>> expected = {
      {kNameHash, {reinterpret_cast<uintptr_t>(place.spots[0].scenario)}},
      {kCreatePointOnObject, {55, bench, 0, 0, FloatBits(1.5f), FloatBits(90), 0, kAllOnes, 1}},
      {kSetPointPosition, {901, 0, 0, 0, 1}},  // the origin for a spot on an object
      {kSetPointHeading, {901, FloatBits(90), 1}},
      {kNameHash, {reinterpret_cast<uintptr_t>(place.spots[1].scenario)}},
      {kCreatePointAt,
       {smoke, FloatBits(12.5f), FloatBits(-3.25f), FloatBits(31), FloatBits(296),
        0xFFFFFFFFFB62C5FC, kAllOnes, 1}},
      {kSetPointPosition, {902, FloatBits(12.5f), FloatBits(-3.25f), FloatBits(31), 1}},
      {kSetPointHeading, {902, FloatBits(296), 1}},
  };
  std::vector<std::pair<NativeHash, std::vector<uint64_t>>> actual;
  for (const HostEvent& e : Natives()) actual.emplace_back(e.hash, e.args);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(place.spots[0].point, 901);
  EXPECT_EQ(place.spots[1].point, 902);
}

TEST_F(ScenarioPointsTest, CreatingAgainReplacesTheHandles) {
  place.CreateScenarioPoints();
  place.CreateScenarioPoints();
  EXPECT_EQ(place.spots[0].point, 903);
  EXPECT_EQ(place.spots[1].point, 904);
}

// Remove asks whether each created point still exists and removes only those.
TEST_F(ScenarioPointsTest, RemoveSkipsPointsThatAreGone) {
  place.CreateScenarioPoints();
  host.ClearEvents();
  world.state.DropScenarioPoint(901);
  place.RemoveScenarioPoints();
  const std::vector<std::pair<NativeHash, std::vector<uint64_t>>> expected = {
      {kPointExists, {901}}, {kPointExists, {902}}, {kRemovePoint, {902}}};
  std::vector<std::pair<NativeHash, std::vector<uint64_t>>> actual;
  for (const HostEvent& e : Natives()) actual.emplace_back(e.hash, e.args);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(place.spots[0].point, 901);
  EXPECT_EQ(place.spots[1].point, 902);
}

TEST_F(ScenarioPointsTest, SpotsWithoutPointsAreNotRemoved) {
  place.RemoveScenarioPoints();
  EXPECT_TRUE(Natives().empty());
}

TEST(ScenarioPoints, PlaceWithoutSpotsCallsNothing) {
  TestHost host;
  Place place(5, ToAreaHash(0xD39FE932), {1, 2, 3}, 70, 2, "Twin Rocks", 0);
  place.CreateScenarioPoints();
  place.RemoveScenarioPoints();
  EXPECT_EQ(host.NativeCount(), 0u);
}

}  // namespace
}  // namespace tamberlo
