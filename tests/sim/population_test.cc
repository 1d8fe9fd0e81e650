// The simulator's population on the game state alone: the same seed gives
// the same run, herds and other peds appear near the riding player and far
// ones go, a run without history keeps nothing, and the player rides at the
// riding speed facing the way it rides.
#include "sim/run/population.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "sim/world/game_state.h"

namespace tamberlo::sim {
namespace {

// The game state with its population, stepped as the simulator steps them.
struct PopulatedGame {
  explicit PopulatedGame(GameOptions game = {}, PopulationOptions people = {})
      : state(game), population(state, people) {}
  void Step() {
    state.Step();
    population.Step();
  }
  GameState state;
  Population population;
};

TEST(Population, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  auto run = [](uint64_t seed) {
    GameOptions options;
    options.seed = seed;
    PopulatedGame world(options);
    std::vector<float> trace;
    for (int tick = 0; tick < 6000; ++tick) {
      world.Step();
      for (const QueuedEvent& event : world.state.Queue())
        trace.push_back(world.state.FindPed(event.ped)->position.x);
    }
    trace.push_back(static_cast<float>(world.state.DrawInt(0, 1000000)));
    return trace;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(Population, CreatesWildHerdsAndOtherPedsNearTheRidingPlayer) {
  PopulatedGame world;  // the default population
  uint64_t largestHerd = 0;
  std::set<PedKind> kinds;
  for (int tick = 0; tick < 60 * 600; ++tick) {
    world.Step();
    uint64_t wild = 0;
    const Vector3& player = world.population.Route().Position();
    for (const QueuedEvent& event : world.state.Queue()) {
      const Ped* ped = world.state.FindPed(event.ped);
      ASSERT_NE(ped, nullptr);
      kinds.insert(ped->kind);
      wild += ped->kind == PedKind::kWildHorse ? 1 : 0;
      float distance = std::hypot(ped->position.x - player.x, ped->position.y - player.y);
      EXPECT_LE(distance, world.population.Options().spawnMaxDistance + 13.0f);
    }
    largestHerd = std::max(largestHerd, wild);
  }
  EXPECT_GE(largestHerd, 3u);
  EXPECT_THAT(kinds, ::testing::UnorderedElementsAre(PedKind::kWildHorse, PedKind::kDomesticHorse,
                                                     PedKind::kRiddenHorse, PedKind::kPerson,
                                                     PedKind::kAnimal));
  // Far peds are removed as the player rides on: the game does not fill up.
  EXPECT_LT(world.state.PedCount(), world.state.Counts().pedCreatedEvents / 4);
}

// Without history the game still counts what happens but keeps no record of
// it, so a long run holds no more than a short one.
TEST(Population, WithoutHistoryCountsButKeepsNoRecords) {
  GameOptions options;
  options.keepHistory = false;
  PopulatedGame world(options);
  for (int tick = 0; tick < 60 * 600; ++tick) world.Step();
  EXPECT_GT(world.state.Counts().wildHorseEvents, 0u);
  EXPECT_TRUE(world.state.WildHorses().empty());
  EXPECT_TRUE(world.population.PlayerPath().empty());
}

TEST(Population, ThePlayerRidesAtRidingSpeedAndFacesTheWayItRides) {
  PopulationOptions options;
  options.ambient = false;
  PopulatedGame world({}, options);
  Vector3 start = world.population.Route().Position();
  for (int tick = 0; tick < 60 * 30; ++tick) world.Step();
  EXPECT_NEAR(world.population.Route().Travelled(), 30.0 * options.ridingSpeed, 0.5);
  Vector3 before = world.population.Route().Position();
  world.Step();
  Vector3 after = world.population.Route().Position();
  const Ped* player = world.state.FindPed(world.state.PlayerPed());
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->position.x, after.x);
  double h = player->heading * 0.017453292519943295;
  double dx = after.x - before.x, dy = after.y - before.y, step = std::hypot(dx, dy);
  EXPECT_NEAR(-std::sin(h), dx / step, 1e-3);
  EXPECT_NEAR(std::cos(h), dy / step, 1e-3);
  EXPECT_GT(std::hypot(after.x - start.x, after.y - start.y), 100.0f);
}

}  // namespace
}  // namespace tamberlo::sim
