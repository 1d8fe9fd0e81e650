/*
 * Calls the horse creator directly, outside any pass, and checks each stage of a creation through
 * the log, the host's events and the world's record. CreateHorse draws a model name from the
 * configured list, logs the line, has the ped made once its model is loaded, and then releases it
 * to the game. Other tests stop that path early: with an empty list, a draw outside the list, or a
 * model that never loads.
 */
#include "horses/horse_creator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sim/host/expected_calls.h"
#include "sim/world/jenkins_hash.h"
#include "tests/horses/horse_fixture.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::ExpectedArg;
using sim::ExpectedCall;

using HorseCreatorTest = HorseWorldTest;

TEST_F(HorseCreatorTest, LogsTheHorseItIsAboutToCreate) {
  world.state.SetPlayer(kPlayer, {12.5f, -50.0f, 0.25f});
  PlayerPed = kPlayer;
  creator.CreateHorse({12.5f, -56.0f, 0.25f});
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  // Only y differs, -50 against -56, so the distance is 6. Coordinates drop trailing zeros, while
  // the distance keeps six decimals.
  EXPECT_EQ(
      lines.back(),
      "creating horse: A_C_Horse_Wild at coords: 12.5,-56,0.25. distance from player: 6.000000");
  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(world.record.ExtraHorses()[0].modelHash, sim::JenkinsHash(kModel));
}

// With the debug switch off: no notification, no blip, one release.
TEST_F(HorseCreatorTest, HandsTheHorseToTheGame) {
  world.state.SetNextHandle(321);
  creator.CreateHorse({1.0f, 2.0f, 3.0f});
  creator.CreateHorse({4.0f, 5.0f, 6.0f});
  EXPECT_EQ(world.record.ReleasedEntities(), (std::vector<int32_t>{321, 322}));
  EXPECT_TRUE(world.record.Notifications().empty());
  EXPECT_EQ(host.CountCalls(kAddBlip), 0u);
  EXPECT_EQ(host.CountCalls(kSetBlipName), 0u);
}

// Waiting for the model: none when loaded, one tick at a time otherwise, and
// no longer than the bound for a name that never loads.
TEST_F(HorseCreatorTest, WaitsForTheModelWithinABound) {
  struct Case {
    const char* model;
    int loadTicks;  // -1: not a model
    size_t waits;
    bool created;
  };
  // Three ticks of loading cost three waits, while the unknown name uses up all kModelLoadWaits
  // and then yields 0 instead of a ped.
  const Case cases[] = {
      {"A_C_Horse_Loaded", 0, 0, true},
      {"A_C_Horse_Slow", 3, 3, true},
      {"A_C_Horse_Typo", -1, HorseCreator::kModelLoadWaits, false},
  };
  for (const Case& c : cases) {
    if (c.loadTicks >= 0) world.state.AddModel(c.model, c.loadTicks);
    host.ClearEvents();
    int32_t ped = creator.CreatePed(c.model, {1.0f, 1.0f, 1.0f});
    std::vector<uint32_t> waits = host.Waits();
    EXPECT_EQ(waits.size(), c.waits) << c.model;
    EXPECT_EQ(waits, std::vector<uint32_t>(c.waits, 0)) << c.model;
    EXPECT_EQ(host.CountCalls(test_natives::kCreatePed), c.created ? 1u : 0u) << c.model;
    EXPECT_EQ(ped != 0, c.created) << c.model;
    // The model is requested once however long the wait is, not again on each tick.
    EXPECT_EQ(host.CountCalls(test_natives::kRequestModel), 1u) << c.model;
  }
}

// A model name that never loads: the line is logged first, then why nothing
// was created, and the ped is neither set up nor released.
TEST_F(HorseCreatorTest, ModelThatNeverLoadsCreatesNothing) {
  Configure("horse_models=A_C_Horse_Typo\n");
  creator.CreateHorse({1.0f, 2.0f, 3.0f});
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("creating horse: A_C_Horse_Typo at coords: 1,2,3.", 0),
            0u);
  EXPECT_EQ(lines.back(), "horse model did not load, nothing created: A_C_Horse_Typo");
  EXPECT_EQ(host.CountCalls(test_natives::kCreatePed), 0u);
  EXPECT_EQ(host.CountCalls(0xAEB97D84CDF3C00B), 0u);
  EXPECT_TRUE(world.record.ReleasedEntities().empty());
}

// One file lacks the model key, the other spells it horse_model; both leave the list empty, so
// CreateHorse logs the hint and returns before it calls a native.
TEST_F(HorseCreatorTest, NoModelConfiguredLogsWhereToLook) {
  for (const char* file : {"spawn_frequency=1\n", "horse_model=A_C_Horse_Wild\n"}) {
    Configure(file);
    host.ClearEvents();
    creator.CreateHorse({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(LogLines().back(),
              "no horse model configured, check horse_models in: Tamberlo/Horses.dat")
        << file;
    EXPECT_TRUE(host.Events().empty()) << file;  // not even a random draw
  }
}

// The list holds one name, so 0 is the only valid draw and 1 throws. The draw comes before the log
// line, so a failed draw leaves no line that announces a horse.
TEST_F(HorseCreatorTest, ModelDrawOutsideTheListThrowsBeforeAnythingIsLogged) {
  world.state.QueueRandomInts({1});
  EXPECT_THROW(creator.CreateHorse({1.0f, 2.0f, 3.0f}), std::out_of_range);
  EXPECT_FALSE(LogHas("creating horse: "));
  EXPECT_TRUE(world.record.ExtraHorses().empty());
}

// AddBlipForEntity takes the entity first but the native wants the type first, so the two are
// swapped on the way. SetBlipName has to wrap the text before it names the blip, since the native
// is given the wrapped value.
TEST_F(HorseCreatorTest, BlipTakesTheTypeFirstAndAWrappedName) {
  world.record.SetNextBlip(55);
  EXPECT_EQ(creator.AddBlipForEntity(700, 0xB04092F8), 55);
  creator.SetBlipName(55, "A_C_Horse_Wild");
  const std::vector<ExpectedCall> expected = {
      {kAddBlip, {0xB04092F8u, 700}},
      {test_natives::kTextValue,
       {10, ExpectedArg::Text("LITERAL_STRING"), ExpectedArg::Text("A_C_Horse_Wild")}},
      {kSetBlipName, {55, ExpectedArg::Any()}},
  };
  EXPECT_EQ(sim::CompareCalls(host.Events(), expected), "");
  EXPECT_EQ(world.state.WrappedText(host.CallsTo(kSetBlipName)[0].args[1]), "A_C_Horse_Wild");
}

}  // namespace
}  // namespace tamberlo
