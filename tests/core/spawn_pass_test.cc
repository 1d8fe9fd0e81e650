#include <gtest/gtest.h>

#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "tests/horses/horse_fixture.h"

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

// A model draw outside the list fails the spawn; the pass reports it, ends
// with its wait, and the next pass spawns as usual.
TEST_F(SpawnPassTest, OutOfRangeModelDrawIsContainedByThePass) {
  world.state.AddWildHorse(40, {5.0f, 5.0f, 0.0f});
  world.state.AddEvent(sim::GameState::PedCreated(40));
  world.state.QueueRandomInts({0, 3, 5});  // chance, distance, a model index past the list
  RunPass();

  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Something wrong happened");
  EXPECT_EQ(lines.back().rfind("Fatal: ", 0), 0u);
  EXPECT_NE(lines.back().find(", check the logs for more info."), std::string::npos);
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()), std::vector<std::string>{lines.back()});
  EXPECT_FALSE(LogHas("creating horse: "));
  EXPECT_EQ(spawner.cooldown, 0);
  EXPECT_EQ(host.Waits(), std::vector<uint32_t>{0});

  world.state.AddEvent(sim::GameState::PedCreated(40));
  RunPass();
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(spawner.cooldown, 30000);
}

}  // namespace
}  // namespace tamberlo
