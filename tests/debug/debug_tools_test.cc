/*
 * Runs the debug tools directly against the scripted world and judges them by what reaches the
 * host and the record. A test sets weapon, aim and key releases, then calls RunDebugTools. The
 * tests pin the order of the native calls, settle which keys and situations create a horse, and
 * follow one created horse through position, log, notification and blip. Events and horses gather
 * in the fixture's host and world, so the looped cases clear the events or compare counts before
 * and after.
 */
#include "ui/debug_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "sim/host/expected_calls.h"
#include "tests/debug/debug_fixture.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::ExpectedArg;
using sim::ExpectedCall;

constexpr int32_t kTarget = 77;
// The handle and the number differ, so a read-out that drew the handle, 77, instead of 4242 would
// fail the text comparison.
constexpr int32_t kTargetNumber = 4242;

using DebugToolsTest = DebugWorldTest;

// With no key released: what the tools ask of the game in each situation.
TEST_F(DebugToolsTest, AsksTheGameInTheOrderWritten) {
  const ExpectedCall flag{kSetPedFlag, {kPlayer, 1}};
  const ExpectedCall weapon{test_natives::kCurrentWeapon, {kPlayer, ExpectedArg::Any(), 0, 0, 0}};
  const ExpectedCall unarmed{test_natives::kNameHash, {ExpectedArg::Text("WEAPON_UNARMED")}};
  const ExpectedCall playerId{test_natives::kPlayerId, {}};
  // Which aim query is made depends on the weapon: unarmed asks kPlayerAimsAt, armed asks
  // kPlayerTargets, and no case expects both.
  const ExpectedCall isAiming{test_natives::kPlayerAimsAt, {kPlayerId, ExpectedArg::Any()}};
  const ExpectedCall aimed{test_natives::kPlayerTargets, {kPlayerId, ExpectedArg::Any()}};
  const std::vector<ExpectedCall> drawNumber = {
      {test_natives::kEntityNumber, {kTarget}},
      {test_natives::kTextColour, {255, 255, 255, 255}},
      {test_natives::kTextScale, {0.7f, 0.7f}},
      {test_natives::kTextCentred, {false}},
      {test_natives::kTextValue,
       {10, ExpectedArg::Text("LITERAL_STRING"),
        ExpectedArg::Text("<FONT FACE='$title' COLOR='#ffffff'>4242</FONT>")}},
      {test_natives::kTextValue, {42, ExpectedArg::Text("COLOR_STRING"), 0, ExpectedArg::Any()}},
      {test_natives::kDrawText, {ExpectedArg::Any(), 0.0f, 0.0f}},
  };
  struct Case {
    const char* name;
    uint32_t weapon;
    int32_t aim;
    std::vector<ExpectedCall> calls;
  };
  // The full sequence is the five armed queries followed by the seven drawing calls, twelve in
  // all; without a target the armed case stops after the five.
  std::vector<ExpectedCall> armedAiming = {flag, weapon, unarmed, playerId, aimed};
  armedAiming.insert(armedAiming.end(), drawNumber.begin(), drawNumber.end());
  const Case cases[] = {
      {"unarmed",
       sim::JenkinsHash("WEAPON_UNARMED"),
       0,
       {flag, weapon, unarmed, playerId, isAiming}},
      {"unarmed aiming",
       sim::JenkinsHash("WEAPON_UNARMED"),
       kTarget,
       {flag, weapon, unarmed, playerId, isAiming}},
      {"armed", kRevolver, 0, {flag, weapon, unarmed, playerId, aimed}},
      {"armed aiming", kRevolver, kTarget, armedAiming},
  };
  world.state.SetEntityNumber(kTarget, kTargetNumber);
  for (const Case& c : cases) {
    world.state.SetPlayerWeapon(c.weapon);
    world.state.SetPlayerAim(c.aim);
    host.ClearEvents();
    RunDebugTools();
    EXPECT_EQ(sim::CompareCalls(host.Events(), c.calls), "") << c.name;
  }
}

// Z creates a horse only while unarmed and not aiming; a release seen by any
// query is consumed, so every hotkey's release is gone after one run.
TEST_F(DebugToolsTest, OnlyZUnarmedAndNotAimingCreatesAHorse) {
  struct Case {
    const char* name;
    bool armed;
    int32_t aim;
    std::vector<uint32_t> released;
    uint32_t ageMs;  // time from the releases to the run
    bool pressedAgain;
    bool horse;
  };
  // A release counts for less than 100 ms: at 99 ms it still creates a horse, at 100 ms it no
  // longer does. A new press of Z also cancels the release before it.
  const Case cases[] = {
      {"Z unarmed", false, 0, {kKeyZ}, 0, false, true},
      {"Z unarmed, 99 ms later", false, 0, {kKeyZ}, 99, false, true},
      {"Z unarmed, 100 ms later", false, 0, {kKeyZ}, 100, false, false},
      {"Z pressed again after its release", false, 0, {kKeyZ}, 0, true, false},
      {"Z unarmed aiming", false, kTarget, {kKeyZ}, 0, false, false},
      {"Z armed", true, 0, {kKeyZ}, 0, false, false},
      {"Z armed aiming", true, kTarget, {kKeyZ}, 0, false, false},
      {"K F1 F3 X unarmed", false, 0, {kKeyK, kKeyF1, kKeyF3, kKeyX}, 0, false, false},
      {"K F1 F3 X armed aiming", true, kTarget, {kKeyK, kKeyF1, kKeyF3, kKeyX}, 0, false, false},
      {"all five unarmed", false, 0, {kKeyZ, kKeyK, kKeyF1, kKeyF3, kKeyX}, 0, false, true},
  };
  for (const Case& c : cases) {
    ClearKeyboard();
    world.state.SetPlayerWeapon(c.armed ? kRevolver : sim::JenkinsHash("WEAPON_UNARMED"));
    world.state.SetPlayerAim(c.aim);
    for (uint32_t key : c.released) Release(key);
    if (c.pressedAgain) Press(kKeyZ);
    // The clock moves on after the releases, which makes them ageMs old when the tools run. It is
    // not set back between cases: from 50000 it reaches 50099 in the second case and 50199 in the
    // third.
    host.SetTickCountMs(host.TickCountMs() + c.ageMs);
    // Horses of earlier cases stay in the record, so each case is judged by the increase: the
    // third starts at 2 and must still be at 2 afterwards.
    size_t before = world.record.ExtraHorses().size();

    RunDebugTools();
    RunDebugTools();  // the same release is not seen twice

    EXPECT_EQ(world.record.ExtraHorses().size() - before, c.horse ? 1u : 0u) << c.name;
    for (uint32_t key : kHotkeys)
      EXPECT_FALSE(IsKeyJustUp(key, false)) << c.name << ": key " << key;
  }
}

// The horse stands 15 units ahead along the player's direction vector; debug
// mode announces it, names its blip after the model and keeps it.
TEST_F(DebugToolsTest, ZCreatesAHorseFifteenUnitsAheadMarkedAndKept) {
  world.state.SetPlayer(kPlayer, {10.0f, 20.0f, 1.0f});
  world.state.SetDirection(kPlayer, {0.6f, 0.8f, 0.0f});
  world.state.SetNextHandle(640);
  world.record.SetNextBlip(90);
  Release(kKeyZ);
  RunDebugTools();

  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  // 10 + 15 * 0.6 = 19 and 20 + 15 * 0.8 = 32, with the height unchanged because the direction's z
  // is 0. The vector has length 1, so the logged distance is the full 15.
  const Vector3 at = world.record.ExtraHorses()[0].position;
  EXPECT_EQ(at.x, 19.0f);
  EXPECT_EQ(at.y, 32.0f);
  EXPECT_EQ(at.z, 1.0f);
  EXPECT_EQ(LogLines().back(),
            "creating horse: A_C_Horse_Wild at coords: 19,32,1. distance from player: 15.000000");

  // The position is asked before the direction.
  const std::vector<sim::HostEvent>& events = host.Events();
  auto position = std::find_if(events.begin(), events.end(), [](const sim::HostEvent& e) {
    return e.IsNative(test_natives::kEntityPosition);
  });
  auto direction = std::find_if(events.begin(), events.end(), [](const sim::HostEvent& e) {
    return e.IsNative(test_natives::kEntityForward);
  });
  // Checked before direction is dereferenced below. A missing position query would leave that
  // iterator at the end, and the order check would fail.
  ASSERT_NE(direction, events.end());
  EXPECT_LT(position, direction);
  EXPECT_EQ(direction->args, std::vector<uint64_t>{static_cast<uint64_t>(kPlayer)});

  EXPECT_EQ(sim::TextsOf(world.record.Notifications()),
            std::vector<std::string>{"spawned a horse"});
  std::vector<sim::HostEvent> blips = host.CallsTo(kAddBlip);
  ASSERT_EQ(blips.size(), 1u);
  // The type comes before the entity, and 640 is the handle set above, so the blip is tied to the
  // new horse.
  EXPECT_EQ(blips[0].args, (std::vector<uint64_t>{0xB04092F8u, 640}));
  std::vector<sim::HostEvent> names = host.CallsTo(kSetBlipName);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].args[0], 90u);
  EXPECT_EQ(world.state.WrappedText(names[0].args[1]), kModel);
  EXPECT_TRUE(world.record.ReleasedEntities().empty());
  EXPECT_EQ(host.CountCalls(test_natives::kReleasePed), 0u);
}

}  // namespace
}  // namespace tamberlo
