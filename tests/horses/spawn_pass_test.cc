// The pass around the spawner: the pending displays are shown before the
// spawner ticks, and a failure of the spawner's is contained.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "tests/horses/horse_fixture.h"
#include "ui/pending_displays.h"

namespace tamberlo {
namespace {

class SpawnPassTest : public HorseWorldTest {
 protected:
  SpawnPassTest() {
    spawner.cooldown = 0;
    TheHorseSpawner = &spawner;
  }
  ~SpawnPassTest() override { TheHorseSpawner = nullptr; }

  HorseSpawner spawner{&creator};
};

// A display filled before the pass (by the spawner's last tick, say) is
// shown before the spawner reads this pass's events.
TEST_F(SpawnPassTest, PendingDisplaysAreShownBeforeTheSpawnerTicks) {
  std::strcpy(PendingTextA.text, "shown first");
  PendingTextA.duration = 1000;
  world.state.AddWildHorse(40, {5.0f, 5.0f, 0.0f});
  world.state.AddEvent(sim::GameState::PedCreated(40));
  RunPass();

  const std::vector<sim::HostEvent>& events = host.Events();
  auto first = [&events](NativeHash hash) {
    return std::find_if(events.begin(), events.end(),
                        [hash](const sim::HostEvent& e) { return e.IsNative(hash); }) -
           events.begin();
  };
  ASSERT_LT(first(test_natives::kShowTextNoticeA), static_cast<long>(events.size()));
  ASSERT_LT(first(test_natives::kEventCount), static_cast<long>(events.size()));
  EXPECT_LT(first(test_natives::kShowTextNoticeA), first(test_natives::kEventCount));
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
}

// A model draw outside the list fails the spawn; the pass reports it, ends
// with its wait, and the next pass spawns as usual.
TEST_F(SpawnPassTest, OutOfRangeModelDrawIsContainedByThePass) {
  world.state.AddWildHorse(40, {5.0f, 5.0f, 0.0f});
  world.state.AddEvent(sim::GameState::PedCreated(40));
  world.state.QueueRandomInts({0, 3, 5});  // chance, distance, a model index past the list
  RunPass();

  ExpectOneFailureContained();
  EXPECT_FALSE(LogHas("creating horse: "));
  EXPECT_EQ(spawner.cooldown, 0);

  world.state.AddEvent(sim::GameState::PedCreated(40));
  RunPass();
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(spawner.cooldown, 30000);
}

}  // namespace
}  // namespace tamberlo
