#include <gtest/gtest.h>

#include <algorithm>

#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "tests/debug/debug_fixture.h"
#include "tests/native_hashes.h"
#include "ui/screen_text.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

class DebugPassTest : public DebugWorldTest {
 protected:
  DebugPassTest() { TheHorseSpawner = &spawner; }
  ~DebugPassTest() override { TheHorseSpawner = nullptr; }

  HorseSpawner spawner{&creator};  // cooling down
};

// The tools run after the contained steps and before the wait.
TEST_F(DebugPassTest, ToolsRunAfterTheSpawnerAndBeforeTheWait) {
  RunPass();
  const std::vector<sim::HostEvent>& events = host.Events();
  auto at = [&events](auto match) {
    return std::find_if(events.begin(), events.end(), match) - events.begin();
  };
  auto frame = at([](const sim::HostEvent& e) { return e.IsNative(test_natives::kFrameTime); });
  auto tools = at([](const sim::HostEvent& e) { return e.IsNative(kSetPedFlag); });
  auto wait = at([](const sim::HostEvent& e) { return e.IsWait(0); });
  ASSERT_LT(tools, static_cast<long>(events.size()));
  EXPECT_LT(frame, tools);
  EXPECT_LT(tools, wait);
  EXPECT_EQ(wait, static_cast<long>(events.size()) - 1);
}

// While the player aims, every pass draws the entity's number; each pass lets
// go the copies of the texts drawn before the previous one, so they do not
// pile up, and the game still reads every number whole.
TEST_F(DebugPassTest, DrawnTextCopiesOfEarlierPassesAreReleased) {
  constexpr int kPasses = 40;
  world.state.SetPlayerWeapon(kRevolver);
  world.state.SetPlayerAim(kPlayer);
  world.state.SetEntityNumber(kPlayer, 7);
  for (int pass = 0; pass < kPasses; ++pass) {
    host.Tick();  // the game renders the frame of the last pass
    RunPass();
    EXPECT_LE(KeptDrawnTextCount(), 2u) << pass;
  }
  host.Tick();
  ASSERT_EQ(world.record.DrawnTexts().size(), static_cast<size_t>(kPasses));
  for (const sim::ScreenText& drawn : world.record.DrawnTexts()) {
    EXPECT_EQ(drawn.text, "<FONT FACE='$title' COLOR='#ffffff'>7</FONT>");
  }
}

// A failure raised by the tools (here a model draw outside the list when Z
// creates a horse) is reported as the pass reports its own, the pass still
// ends with its wait, and the next pass runs the tools again.
TEST_F(DebugPassTest, FailureInTheToolsIsContained) {
  world.state.QueueRandomInts({5});
  Release(kKeyZ);
  RunPass();

  ExpectOneFailureContained();
  EXPECT_TRUE(world.record.ExtraHorses().empty());
  EXPECT_LT(spawner.cooldown, HorseSpawner::kStartCooldown);  // the spawner had its tick

  Release(kKeyZ);
  RunPass();
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(host.Waits(), (std::vector<uint32_t>{0, 0}));
}

}  // namespace
}  // namespace tamberlo
