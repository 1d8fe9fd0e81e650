#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/test_host.h"
#include "tests/world/gallows_timeline.h"
#include "world/gallows_registry.h"
#include "world/gallows_towns.h"

namespace tamberlo {
namespace {

using namespace gallows_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int32_t kLever = 900;
constexpr int32_t kPed = 77;
constexpr int32_t kSequence = 31;
constexpr int32_t kTrapdoor = 55;
constexpr float kLeverHeading = 30.0f;
constexpr Vector3 kLeverRotation = {4.0f, 10.0f, 135.0f};

// A game with the lever (900) standing by the gallows under test, the
// gallows dictionary loaded, a trapdoor (55) and the ped (77) away from every
// gallows. The lever reports a heading and a rotation of its own, so a result
// that depends on them shows that the lever's handle was used.
class GallowsOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    world.state.SetNextHandle(kLever);
    world.state.PlaceObject(kGallowsLeverModel, {0.0f, 0.0f, 0.0f});
    world.state.SetRotation(kLever, kLeverRotation);
    world.state.SetHeading(kLever, kLeverHeading);
    world.state.SetNextHandle(kTrapdoor);
    world.state.PlaceObject(0x8D56096B, {0.0f, 0.0f, 0.0f});
    world.state.Place(kPed, {0.0f, 0.0f, 0.0f});
    world.state.SetNextSequence(kSequence);
    world.state.AddLoadedAnimDictionary("script_re@public_hanging@lever");
  }

  // The gallows of `town`, with the lever moved to it.
  const Gallows& Of(int32_t town) {
    const Gallows& gallows = *GallowsByTown.at(town);
    world.state.Place(kLever, gallows.leverPosition);
    return gallows;
  }

  sim::TestHost host;
  sim::HostedGame world{host};
};

struct LookupCase {
  const char* name;
  int32_t town;
  std::vector<std::string> trapdoorCalls;
  std::vector<int32_t> found;
  std::string leverCall;
};

// Trapdoors are looked up 1.0 around each position, in order, and every
// answer is kept, 0 (none found) included; the lever 10.0 around its position.
TEST_F(GallowsOperations, FindTrapdoorsAndLeverAskAtTheStoredPositions) {
  const LookupCase cases[] = {
      {"Valentine",
       kValentineArea,
       {"0xE143FA2249364369(-313.787, 728.843, 119.473, 1, 0x8D56096B, 0, 0, 0)",
        "0xE143FA2249364369(-314.639, 733.692, 119.473, 1, 0x8D56096B, 0, 0, 0)"},
       {0, 712},
       "0xE143FA2249364369(-315.075, 730.922, 119.411, 10, 0xA43D9FE4, 0, 0, 0)"},
      {"Blackwater",
       kBlackwaterArea,
       {"0xE143FA2249364369(-764.715, -1260.41, 46.3581, 1, 0x8D56096B, 0, 0, 0)"},
       {713},
       "0xE143FA2249364369(-766.644, -1260.87, 46.4626, 10, 0xA43D9FE4, 0, 0, 0)"},
      {"SaintDenis",
       kSaintDenisArea,
       {"0xE143FA2249364369(2688.43, -1113.97, 51.849, 1, 0x9CAFAFA3, 0, 0, 0)"},
       {0},
       "0xE143FA2249364369(2691, -1113.49, 51.8719, 10, 0xA43D9FE4, 0, 0, 0)"},
      {"Rhodes",
       kRhodesArea,
       {"0xE143FA2249364369(1375.53, -1215.3, 83.1936, 1, 0x8D56096B, 0, 0, 0)"},
       {714},
       "0xE143FA2249364369(1373.52, -1216.83, 83.2595, 10, 0xA43D9FE4, 0, 0, 0)"},
      {"Strawberry",
       kStrawberryArea,
       {"0xE143FA2249364369(-1806.2, -333.923, 166.623, 1, 0xC44C540D, 0, 0, 0)"},
       {715},
       "0xE143FA2249364369(-1805.24, -337.156, 166.698, 10, 0xA43D9FE4, 0, 0, 0)"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Gallows& gallows = Of(c.town);
    for (size_t i = 0; i < c.found.size(); ++i) {
      if (c.found[i] == 0) continue;  // no trapdoor there
      world.state.SetNextHandle(c.found[i]);
      world.state.PlaceObject(gallows.trapdoorModel, gallows.trapdoorPositions.at(i));
    }
    host.ClearEvents();
    EXPECT_EQ(gallows.FindTrapdoors(), c.found);
    EXPECT_EQ(Timeline(host), c.trapdoorCalls);

    host.ClearEvents();
    EXPECT_EQ(Of(c.town).FindLever(), kLever);
    EXPECT_THAT(Timeline(host), ElementsAre(c.leverCall));
  }
}

struct OperatorCase {
  const char* name;
  int32_t town;
  float heading;
  Vector3 position;
};

// The lever's rotation (4, 10, 135) points it along (-0.696364, 0.696364,
// -0.173648): the ped at the lever stands 0.7 behind the stored lever
// position along it (at Saint Denis 0.7 in front) and faces the base (90 at
// Saint Denis, whatever its stored 270) minus the lever's heading of 30.
TEST_F(GallowsOperations, OperatorHeadingAndPositionFollowTheLever) {
  const OperatorCase cases[] = {
      {"Valentine", kValentineArea, 240.0f, {-314.587555f, 730.43457f, 119.532555f}},
      {"Blackwater", kBlackwaterArea, 60.0f, {-766.156555f, -1261.35742f, 46.584156f}},
      {"SaintDenis", kSaintDenisArea, 60.0f, {2690.51245f, -1113.00256f, 51.7503433f}},
      {"Rhodes", kRhodesArea, 240.0f, {1374.00745f, -1217.31738f, 83.3810501f}},
      {"Strawberry", kStrawberryArea, 240.0f, {-1804.75256f, -337.643463f, 166.81955f}},
  };
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Gallows& g = Of(c.town);
    EXPECT_FLOAT_EQ(g.GetOperatorHeading(), c.heading);

    Vector3 p = g.GetOperatorPosition();
    EXPECT_FLOAT_EQ(p.x, c.position.x);
    EXPECT_FLOAT_EQ(p.y, c.position.y);
    EXPECT_FLOAT_EQ(p.z, c.position.z);
  }
  // The stored base of Saint Denis is not the one it uses.
  EXPECT_EQ(Of(kSaintDenisArea).operatorHeadingBase, 270.0f);
}

struct ObjectOpCase {
  const char* name;
  int32_t town;
  void (Gallows::*op)(int32_t) const;
  int32_t object;
  std::vector<std::string> calls;
};

TEST_F(GallowsOperations, TrapdoorAndLeverOperations) {
  const std::string loaded = "0x27FF6FE8009B40CA(script_re@public_hanging@lever)";
  const ObjectOpCase cases[] = {
      {"Valentine opens",
       kValentineArea,
       &Gallows::OpenTrapdoor,
       kTrapdoor,
       {loaded,
        "0xDC6D22FAB76D4874(55, pull_lever_front_trapdoor_val, script_re@public_hanging@lever, "
        "1000, 0, 1, 1, 0.28, 0x00008000)"}},
      {"Saint Denis opens",
       kSaintDenisArea,
       &Gallows::OpenTrapdoor,
       kTrapdoor,
       {loaded,
        "0xDC6D22FAB76D4874(55, pull_lever_deputy_trapdoor_std, script_re@public_hanging@lever, "
        "1000, 0, 1, 1, 0.28, 0x00008000)"}},
      {"Strawberry opens",
       kStrawberryArea,
       &Gallows::OpenTrapdoor,
       kTrapdoor,
       {"0x9CC8314DFEDE441E(55, 270, 0, 80, 2, 1)"}},
      {"Blackwater resets",
       kBlackwaterArea,
       &Gallows::ResetTrapdoor,
       kTrapdoor,
       {"0x786591D986DE9159(55, pull_lever_deputy_trapdoor_val, script_re@public_hanging@lever, "
        "0)"}},
      {"Saint Denis resets",
       kSaintDenisArea,
       &Gallows::ResetTrapdoor,
       kTrapdoor,
       {"0x9CC8314DFEDE441E(55, 0, 0, 0, 2, 1)",
        "0x06843DA7060A026B(55, 2688.43, -1113.97, 51.849, 1, 1, 1, 1)"}},
      {"Strawberry resets",
       kStrawberryArea,
       &Gallows::ResetTrapdoor,
       kTrapdoor,
       {"0x9CC8314DFEDE441E(55, 0, 0, 80, 2, 1)",
        "0x06843DA7060A026B(55, -1806.2, -333.923, 166.623, 1, 1, 1, 1)"}},
      {"Rhodes plays the lever",
       kRhodesArea,
       &Gallows::PlayLeverAnim,
       kLever,
       {loaded,
        "0xDC6D22FAB76D4874(900, push_lever_deputy_lever, script_re@public_hanging@lever, 1000, "
        "0, 1, 1, 0.28, 0x00008000)"}},
      {"Strawberry stops the lever",
       kStrawberryArea,
       &Gallows::StopLeverAnim,
       kLever,
       {"0x786591D986DE9159(900, push_lever_deputy_lever, script_re@public_hanging@lever, 0)"}},
  };
  for (const ObjectOpCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearEvents();
    (Of(c.town).*c.op)(c.object);
    EXPECT_EQ(Timeline(host), c.calls);
  }
}

// The ped is sent to the operator position; the script waits 500 ms, then
// reads the ped's progress every 100 ms until no sequence runs (-1).
TEST_F(GallowsOperations, WalkToLeverWaitsForTheWalkToEnd) {
  const Gallows& g = Of(kValentineArea);
  // Five units from where it is sent: at the ped's pace, four ticks of one second.
  world.state.Place(kPed, {-309.587555f, 730.43457f, 119.532555f});
  host.ClearEvents();

  g.WalkToLever(kPed);

  const std::string lever =
      "0xE143FA2249364369(-315.075, 730.922, 119.411, 10, 0xA43D9FE4, 0, 0, 0)";
  const std::string read = "0x00A9010CFE1E3533(77)";
  const std::vector<std::string> expected = {
      lever,
      "0xE09CAF86C32CB48F(900, 2)",
      "0xE8854A4326B9E12B(&)",
      lever,
      "0xC230DD956E2F5507(900)",
      "0xD76B57B44F1E6F8B(0, -314.58755, 730.4346, 119.532555, 1, 5000, 240, 0, 0)",
      "0x39E72BC99E6360CB(31)",
      "0x5ABA3986D90D8A3B(77, 31)",
      "wait 500",
      read,
      "wait 100",
      read,
      "wait 100",
      read,
      "wait 100",
      read,
  };
  EXPECT_EQ(Timeline(host), expected);
}

// A walk that never ends holds the script for a bounded time only: 500 ms,
// then at most 600 polls of 100 ms.
TEST_F(GallowsOperations, WalkToLeverGivesUpOnAWalkThatNeverEnds) {
  world.state.Place(kPed, {-5000.0f, 0.0f, 0.0f});  // too far to arrive in that time

  Of(kRhodesArea).WalkToLever(kPed);

  std::vector<uint32_t> expectedWaits(1 + 600, 100);
  expectedWaits[0] = 500;
  EXPECT_EQ(host.Waits(), expectedWaits);
  EXPECT_TRUE(host.Events().back().IsNative(kSequenceProgress));
}

struct PullCase {
  const char* name;
  int32_t town;
  std::string leverCall;
  std::string turnCall;
  std::string taskCall;
};

// The ped turns and pulls in one sequence; the script does not wait for it.
TEST_F(GallowsOperations, PullLeverGivesTheSequenceAndReturns) {
  const PullCase cases[] = {
      {"SaintDenis", kSaintDenisArea,
       "0xE143FA2249364369(2691, -1113.49, 51.8719, 10, 0xA43D9FE4, 0, 0, 0)",
       "0x93B93A37987F1F3D(0, 60, 4000)",
       "0xEA47FE3719165B94(0, script_re@public_hanging@lever, pull_unarmed_v1, 8, -8, 4000, 0, 0, "
       "0, 0, 0, 0, 0)"},
      {"Blackwater", kBlackwaterArea,
       "0xE143FA2249364369(-766.644, -1260.87, 46.4626, 10, 0xA43D9FE4, 0, 0, 0)",
       "0x93B93A37987F1F3D(0, 60, 4000)",
       "0xEA47FE3719165B94(0, script_re@public_hanging@lever, push_behind_quick, 8, -8, 4000, 0, "
       "0, 0, 0, 0, 0, 0)"},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.state.SetNextSequence(kSequence);
    host.ClearEvents();
    Of(c.town).PullLever(kPed);
    const std::string dictionary = "(script_re@public_hanging@lever)";
    EXPECT_THAT(
        Timeline(host),
        ElementsAreArray(
            {std::string("0xE8854A4326B9E12B(&)"), c.leverCall,
             std::string("0xC230DD956E2F5507(900)"), c.turnCall, "0x537F44CB0D7F150D" + dictionary,
             "0x27FF6FE8009B40CA" + dictionary, "0x27FF6FE8009B40CA" + dictionary, c.taskCall,
             std::string("0x39E72BC99E6360CB(31)"), std::string("0x5ABA3986D90D8A3B(77, 31)")}));
  }
}

}  // namespace
}  // namespace tamberlo
