#include <gtest/gtest.h>

#include <vector>

#include "core/script_main.h"
#include "sim/host/game_dir.h"
#include "tests/world/catalog_fixture.h"
#include "world/hideouts.h"
#include "world/numbered_points.h"
#include "world/world_catalog.h"

namespace tamberlo::world_test {
namespace {

using sim::HostEvent;

// After the settings, start-up asks the game for nothing but the objects of
// the hideouts' spots, in build order, and keeps the three catalogs.
TEST(WorldStartup, BuildsTheCatalogsAfterTheSettings) {
  sim::GameDir dir;
  dir.WriteSettings("spawn_frequency=0.05\n");
  FurnishedWorld furnished;
  furnished.world.state.SetObjectMissing(0x8C845530);
  sim::TestHost& host = furnished.host;
  const std::vector<Search>& searches = furnished.Searches();

  ASSERT_TRUE(Startup());

  const std::vector<HostEvent>& events = host.Events();
  auto lastWait = std::find_if(events.rbegin(), events.rend(),
                               [](const HostEvent& e) { return e.kind == HostEvent::Kind::kWait; });
  ASSERT_NE(lastWait, events.rend());
  std::vector<NativeHash> after;
  for (auto it = lastWait.base(); it != events.end(); ++it) after.push_back(it->hash);
  EXPECT_EQ(after, std::vector<NativeHash>(48, kFindObject));

  ASSERT_EQ(searches.size(), 48u);
  const Search& osman = searches[38];
  EXPECT_TRUE(Same(osman.position, {1888.86f, 300.964f, 77.0615f}));
  EXPECT_EQ(osman.radius, 10.0f);
  EXPECT_EQ(osman.model, 0xA9EFBB71u);

  ASSERT_NE(Hideouts, nullptr);
  ASSERT_NE(NumberedMapPoints, nullptr);
  ASSERT_NE(World, nullptr);
  EXPECT_EQ(World->hideoutRegistry, Hideouts);
  EXPECT_EQ(World->numberedPoints, NumberedMapPoints);
  EXPECT_EQ(Hideouts->nextId, 51);

  // Osman Grove's camp chair was not found: its spot is left out.
  Place* grove = Hideouts->HideoutsOfArea(ToAreaHash(0x00704B67)).at(3);
  ASSERT_STREQ(grove->name, "Osman Grove");
  ASSERT_EQ(grove->spots.size(), 5u);
  EXPECT_STREQ(grove->spots[2].scenario, "WORLD_HUMAN_LEAN_RAILING_SMOKING");
}

}  // namespace
}  // namespace tamberlo::world_test
