#include "world/hideouts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/world/catalog_fixture.h"

namespace tamberlo::world_test {
namespace {

using sim::TestHost;

constexpr AreaHash kValentine = ToAreaHash(0x1B6880B3);

class HideoutRegistryTest : public ::testing::Test, public FurnishedWorld {
 protected:
  HideoutRegistryTest() {
    registry = std::make_unique<HideoutRegistry>();
    places = AllPlaces(*registry);
  }

  // The search that found the object of `spot`.
  const Search& SearchOf(const ScenarioSpot& spot) const {
    const std::vector<Search>& searches = Searches();
    auto it = std::find_if(searches.begin(), searches.end(),
                           [&spot](const Search& s) { return s.found == spot.object; });
    EXPECT_NE(it, searches.end());
    return it != searches.end() ? *it : searches.at(0);
  }

  std::unique_ptr<HideoutRegistry> registry;
  std::vector<Place*> places;
};

TEST_F(HideoutRegistryTest, IdsSkipOneThirtyAndThirtyThree) {
  std::vector<int32_t> ids;
  for (Place* p : places) ids.push_back(p->id);
  std::vector<int32_t> expected;
  for (int32_t id = 0; id <= 50; ++id) {
    if (id != 1 && id != 30 && id != 33) expected.push_back(id);
  }
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(registry->nextId, 51);
}

TEST_F(HideoutRegistryTest, ValentineListsItsPlacesInRegistryOrder) {
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"WindowRock", 23}, {"Firwood Rise", 22}, {"Gill Landing", 24},  {"Carmody Dell", 25},
      {"Larned Lod", 26}, {"Guthrie Farm", 27}, {"Hotel Room 1A", 28}, {"Hotel Room 1B", 29}};
  std::vector<std::pair<std::string, int32_t>> actual;
  for (Place* p : registry->HideoutsOfArea(kValentine)) actual.emplace_back(p->name, p->id);
  EXPECT_EQ(actual, expected);
}

// Areas in signed order, with the number of places and the ids in registry order.
TEST_F(HideoutRegistryTest, AreasHoldTheirPlaces) {
  const std::vector<std::pair<uint32_t, std::vector<int32_t>>> expected = {
      {0xA51AF855, {8, 9, 10, 11, 12, 13, 14, 15, 16}},  // Tumbleweed
      {0xD25EC74F, {38, 39, 40, 41, 42, 43}},            // Saint Denis
      {0xD39FE932, {0, 2, 5, 6, 7, 3, 4}},               // Armadillo
      {0x00704B67, {44, 45, 46, 47, 48, 49, 50}},        // Annesburg
      {0x197DEE02, {20, 21}},                            // Strawberry
      {0x1B6880B3, {23, 22, 24, 25, 26, 27, 28, 29}},    // Valentine
      {0x3EC4B1F5, {17, 18, 19}},                        // Blackwater
      {0x79FF6291, {31, 32, 34, 35, 36, 37}},            // Rhodes
  };
  std::vector<std::pair<uint32_t, std::vector<int32_t>>> actual;
  for (const auto& [area, list] : registry->byArea) {
    std::vector<int32_t> ids;
    for (Place* p : list) {
      ids.push_back(p->id);
      EXPECT_EQ(p->area, area) << p->name;
    }
    actual.emplace_back(static_cast<uint32_t>(area), ids);
  }
  EXPECT_EQ(actual, expected);
}

// The number of object and free spots of every place, by id.
TEST_F(HideoutRegistryTest, SpotCountsPerPlace) {
  struct Counts {
    int32_t id, objects, frees;
  };
  const Counts expected[] = {
      {0, 3, 5},  {2, 2, 2},  {3, 2, 3},  {4, 2, 3},  {5, 0, 0},  {6, 0, 0},   {7, 0, 0},
      {8, 3, 2},  {9, 3, 3},  {10, 2, 4}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0},  {14, 0, 0},
      {15, 0, 0}, {16, 0, 6}, {17, 2, 2}, {18, 1, 3}, {19, 0, 7}, {20, 2, 0},  {21, 2, 0},
      {22, 3, 4}, {23, 1, 2}, {24, 2, 4}, {25, 0, 0}, {26, 0, 0}, {27, 0, 0},  {28, 1, 1},
      {29, 0, 2}, {31, 1, 5}, {32, 4, 2}, {34, 0, 0}, {35, 0, 0}, {36, 0, 0},  {37, 0, 8},
      {38, 0, 4}, {39, 1, 4}, {40, 0, 8}, {41, 0, 0}, {42, 1, 1}, {43, 0, 10}, {44, 0, 0},
      {45, 0, 0}, {46, 0, 0}, {47, 3, 3}, {48, 2, 4}, {49, 3, 3}, {50, 2, 6},
  };
  ASSERT_EQ(places.size(), std::size(expected));
  for (size_t i = 0; i < places.size(); ++i) {
    int32_t objects = 0, frees = 0;
    for (const ScenarioSpot& s : places[i]->spots) (s.object != 0 ? objects : frees)++;
    EXPECT_EQ(places[i]->id, expected[i].id);
    EXPECT_EQ(objects, expected[i].objects) << places[i]->name;
    EXPECT_EQ(frees, expected[i].frees) << places[i]->name;
  }
}

// The searches reach the host in build order: place by place in id order.
TEST_F(HideoutRegistryTest, SearchesRunInBuildOrder) {
  ASSERT_EQ(Searches().size(), 48u);
  int32_t expectedHandle = 1;
  for (Place* p : places) {
    for (const ScenarioSpot& s : p->spots) {
      if (s.object != 0) {
        EXPECT_EQ(s.object, expectedHandle++) << p->name;
      }
    }
  }
  EXPECT_EQ(expectedHandle, 49);
  for (const sim::HostEvent& call : host.CallsTo(kFindObject)) {
    ASSERT_EQ(call.args.size(), 8u);
    EXPECT_EQ(call.args[5], 0u);
    EXPECT_EQ(call.args[6], 0u);
    EXPECT_EQ(call.args[7], 0u);
  }
}

TEST_F(HideoutRegistryTest, OsmanGroveSpots) {
  Place* osman = places.at(44);
  ASSERT_STREQ(osman->name, "Osman Grove");
  ASSERT_EQ(osman->spots.size(), 6u);
  struct ObjectSpot {
    Vector3 search;
    float radius;
    uint32_t model;
    const char* scenario;
    float heading;
  };
  const ObjectSpot objects[] = {
      {osman->GetPosition(), 10, 0xA9EFBB71, "PROP_HUMAN_SEAT_CHAIR_TABLE_DRINKING_BADASS_BEER",
       180},
      {{1898.65f, 295.165f, 75.7811f}, 2, 0x49446542, "PROP_HUMAN_SEAT_BENCH_TIRED", 0},
      {{1897.12f, 297.832f, 75.9793f}, 2, 0x8C845530, "PROP_CAMP_SEAT_CHAIR_STEW", 180},
  };
  for (int i = 0; i < 3; ++i) {
    const ScenarioSpot& s = osman->spots[i];
    const Search& search = SearchOf(s);
    EXPECT_TRUE(Same(search.position, objects[i].search)) << i;
    EXPECT_EQ(search.radius, objects[i].radius) << i;
    EXPECT_EQ(search.model, objects[i].model) << i;
    EXPECT_EQ(s.point, 0);
    EXPECT_TRUE(Same(s.position, {0, 0, 0})) << i;
    EXPECT_STREQ(s.scenario, objects[i].scenario) << i;
    EXPECT_TRUE(Same(s.offset, {0, 0, 0.5f})) << i;
    EXPECT_EQ(s.heading, objects[i].heading) << i;
  }
  struct FreeSpot {
    Vector3 position;
    const char* scenario;
    float heading;
  };
  const FreeSpot frees[] = {
      {{1894.92f, 299.828f, 76.9728f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING", 296},
      {{1876.5f, 288.787f, 75.7943f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING", 120.2f},
      {{1893.13f, 288.248f, 76.4853f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING", 194.2f},
  };
  for (int i = 0; i < 3; ++i) {
    const ScenarioSpot& s = osman->spots[3 + i];
    EXPECT_EQ(s.object, 0);
    EXPECT_TRUE(Same(s.position, frees[i].position)) << i;
    EXPECT_STREQ(s.scenario, frees[i].scenario) << i;
    EXPECT_TRUE(Same(s.offset, {0, 0, 0})) << i;
    EXPECT_EQ(s.heading, frees[i].heading) << i;
  }
}

// The chosen map data keeps every stated property of the spots.
TEST_F(HideoutRegistryTest, SpotDataKeepsItsStatedProperties) {
  int fromPlace = 0;
  std::set<float> radii;
  std::map<float, int> offsetHeights;
  std::set<float> headings;
  std::set<uint32_t> models;
  std::set<std::string> objectScenarios, freeScenarios;
  for (Place* p : places) {
    for (const ScenarioSpot& s : p->spots) {
      if (s.object != 0) {
        const Search& search = SearchOf(s);
        if (Same(search.position, p->position)) ++fromPlace;
        EXPECT_LE(Distance(search.position, p->position), p->radius) << p->name;
        radii.insert(search.radius);
        models.insert(search.model);
        EXPECT_EQ(s.offset.x, 0.0f);
        EXPECT_EQ(s.offset.y, 0.0f);
        offsetHeights[s.offset.z]++;
        headings.insert(s.heading);
        objectScenarios.insert(s.scenario);
      } else {
        EXPECT_LE(Distance(s.position, p->position), p->radius) << p->name;
        freeScenarios.insert(s.scenario);
        if (p->kind == 8) {
          EXPECT_STREQ(s.scenario, "WORLD_HUMAN_CROUCH_INSPECT") << p->name;
        }
      }
    }
  }
  EXPECT_EQ(fromPlace, 33);
  EXPECT_EQ(radii, (std::set<float>{1, 2, 5, 6, 10, 15}));
  EXPECT_EQ(offsetHeights, (std::map<float, int>{{0.5f, 43}, {1.0f, 2}, {1.5f, 3}}));
  EXPECT_EQ(headings, (std::set<float>{0, 90, 180}));
  EXPECT_EQ(models.size(), 27u);
  EXPECT_EQ(objectScenarios,
            (std::set<std::string>{
                "PROP_CAMP_SEAT_CHAIR_STEW", "PROP_CAMP_SEAT_CHAIR_STEW_LAZY",
                "PROP_CAMP_SEAT_CHAIR_TABLE_STEW", "PROP_HUMAN_SEAT_BENCH",
                "PROP_HUMAN_SEAT_BENCH_MANDOLIN_DOWNBEAT", "PROP_HUMAN_SEAT_BENCH_TIRED",
                "PROP_HUMAN_SEAT_CHAIR_CIGAR", "PROP_HUMAN_SEAT_CHAIR_CLEAN_RIFLE",
                "PROP_HUMAN_SEAT_CHAIR_DRINKING", "PROP_HUMAN_SEAT_CHAIR_KNIFE_BADASS",
                "PROP_HUMAN_SEAT_CHAIR_READING", "PROP_HUMAN_SEAT_CHAIR_SMOKING",
                "PROP_HUMAN_SEAT_CHAIR_TABLE_DRINKING_BADASS_BEER", "WORLD_HUMAN_SIT_FALL_ASLEEP",
                "WORLD_HUMAN_SLEEP_GROUND_ARM"}));
  EXPECT_EQ(freeScenarios, (std::set<std::string>{"WORLD_CAMP_SIT_GROUND_STEW_LAZY",
                                                  "WORLD_HUMAN_CROUCH_INSPECT",
                                                  "WORLD_HUMAN_GUARD_MILITARY",
                                                  "WORLD_HUMAN_INSPECT",
                                                  "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING",
                                                  "WORLD_HUMAN_LEAN_BACK_WALL_DRINKING",
                                                  "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",
                                                  "WORLD_HUMAN_LEAN_BACK_WHITTLE",
                                                  "WORLD_HUMAN_LEAN_CHECK_PISTOL",
                                                  "WORLD_HUMAN_LEAN_RAILING_DRINKING",
                                                  "WORLD_HUMAN_LEAN_RAILING_DYNAMIC",
                                                  "WORLD_HUMAN_LEAN_RAILING_SMOKING",
                                                  "WORLD_HUMAN_LEAN_TABLE_SHARPEN_KNIFE",
                                                  "WORLD_HUMAN_LEAN_WALL_LEFT",
                                                  "WORLD_HUMAN_LEAN_WALL_RIGHT",
                                                  "WORLD_HUMAN_SEAT_STEPS",
                                                  "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
                                                  "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
                                                  "WORLD_HUMAN_SMOKE",
                                                  "WORLD_HUMAN_STAND_FISHING"}));
}

// Kinds, occupants, tags and shared names as the place table gives them.
TEST_F(HideoutRegistryTest, KindsOccupantsAndTags) {
  std::map<int32_t, int> kinds;
  std::set<uint32_t> tags;
  int tagged = 0;
  const char* hotelRoom = nullptr;
  for (Place* p : places) {
    kinds[p->kind]++;
    bool occupied = p->occupantModel != nullptr;
    switch (p->kind) {
      case 0:
        EXPECT_FALSE(p->spots.empty()) << p->name;
        EXPECT_EQ(occupied, p->area == ToAreaHash(0xD25EC74F)) << p->name;
        break;
      case 1:
      case 3:
      case 4:
      case 6:
        EXPECT_TRUE(occupied) << p->name;
        EXPECT_TRUE(p->spots.empty()) << p->name;
        break;
      case 2:
        EXPECT_FALSE(occupied) << p->name;
        EXPECT_TRUE(p->spots.empty()) << p->name;
        break;
      default:
        EXPECT_FALSE(occupied) << p->name;
    }
    EXPECT_GE(p->radius, 10.0f);
    EXPECT_LE(p->radius, 200.0f);
    if (p->tag != 0) {
      ++tagged;
      tags.insert(p->tag);
    }
    if (std::string(p->name) == "Hotel Room") {
      if (hotelRoom == nullptr) hotelRoom = p->name;
      EXPECT_EQ(p->name, hotelRoom) << "the two hotel rooms share one name text";
    }
  }
  EXPECT_EQ(kinds, (std::map<int32_t, int>{
                       {0, 21}, {1, 10}, {2, 5}, {3, 1}, {4, 1}, {6, 1}, {7, 4}, {8, 4}, {9, 1}}));
  EXPECT_EQ(tagged, 11);
  EXPECT_EQ(tags.size(), 11u);
  EXPECT_STREQ(places.at(14)->name, "Ridegewood Farm");
  EXPECT_STREQ(places.at(14)->occupantModel, "u_m_m_rwfrancher_01");
}

TEST_F(HideoutRegistryTest, AreaWithoutPlacesGetsAnEmptyEntry) {
  const AreaHash heartlands = ToAreaHash(0x07D4FF5F);
  ASSERT_EQ(registry->byArea.count(heartlands), 0u);
  EXPECT_TRUE(registry->HideoutsOfArea(heartlands).empty());
  ASSERT_EQ(registry->byArea.count(heartlands), 1u);
  EXPECT_TRUE(registry->byArea.at(heartlands).empty());
  EXPECT_TRUE(registry->HideoutsOfArea(heartlands).empty());
  EXPECT_EQ(registry->byArea.size(), 9u);
}

TEST_F(HideoutRegistryTest, HideoutsOfAreaHandsBackACopy) {
  PlaceList list = registry->HideoutsOfArea(kValentine);
  list.clear();
  EXPECT_EQ(registry->HideoutsOfArea(kValentine).size(), 8u);
}

// A spot whose object is not there when the registry is built is left out.
TEST(HideoutSearch, ObjectNotFoundLeavesTheSpotOut) {
  FurnishedWorld furnished;
  furnished.world.state.SetObjectMissing(0xA9EFBB71);
  HideoutRegistry registry;
  const std::vector<Search>& searches = furnished.Searches();
  std::vector<Place*> places = AllPlaces(registry);
  size_t found = 0, objectSpots = 0;
  for (const Search& s : searches) found += s.found != 0 ? 1 : 0;
  for (Place* p : places) {
    for (const ScenarioSpot& s : p->spots) objectSpots += s.object != 0 ? 1 : 0;
  }
  EXPECT_EQ(searches.size(), 48u);
  EXPECT_LT(found, 48u);
  EXPECT_EQ(objectSpots, found);
  Place* osman = places.at(44);
  ASSERT_EQ(osman->spots.size(), 5u);
  EXPECT_STREQ(osman->spots[0].scenario, "PROP_HUMAN_SEAT_BENCH_TIRED");
}

TEST(HideoutSearch, AddObjectSpotWithNothingFoundChangesNothing) {
  TestHost host;
  sim::HostedGame world(host);  // with no objects
  Place place(7, ToAreaHash(0x1B6880B3), {1, 2, 3}, 20, 0, "Camp", 0);
  place.AddSpot({1, 2, 3}, "WORLD_HUMAN_SMOKE", 45);
  place.AddObjectSpot({1, 2, 3}, 5, 0x49446542, "PROP_HUMAN_SEAT_BENCH", {0, 0, 0.5f}, 0);
  ASSERT_EQ(place.spots.size(), 1u);
  EXPECT_STREQ(place.spots[0].scenario, "WORLD_HUMAN_SMOKE");
  EXPECT_EQ(host.CountCalls(kFindObject), 1u);
}

}  // namespace
}  // namespace tamberlo::world_test
