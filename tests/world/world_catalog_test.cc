#include "world/world_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/world/jenkins_hash.h"
#include "tests/world/catalog_fixture.h"

namespace tamberlo::world_test {
namespace {

class WorldCatalogTest : public ::testing::Test, public FurnishedWorld {
 protected:
  WorldCatalogTest() {
    registry = std::make_unique<HideoutRegistry>();
    points = std::make_unique<NumberedPoints>();
    catalog = std::make_unique<WorldCatalog>(registry.get(), points.get());
    for (const auto& [area, town] : catalog->townsByArea) towns[town->name] = town;
  }

  std::unique_ptr<HideoutRegistry> registry;
  std::unique_ptr<NumberedPoints> points;
  std::unique_ptr<WorldCatalog> catalog;
  std::map<std::string, Town*> towns;
};

TEST_F(WorldCatalogTest, KeepsWhatItWasGiven) {
  EXPECT_EQ(catalog->hideoutRegistry, registry.get());
  EXPECT_EQ(catalog->numberedPoints, points.get());
  EXPECT_EQ(catalog->districts.size(), 19u);
}

TEST_F(WorldCatalogTest, AreasLeadToTheirTowns) {
  std::map<std::string, int> keysPerTown;
  for (const auto& [area, town] : catalog->townsByArea) keysPerTown[town->name]++;
  EXPECT_EQ(catalog->townsByArea.size(), 14u);
  EXPECT_EQ(keysPerTown, (std::map<std::string, int>{{"Annesburg", 3},
                                                     {"Armadillo", 1},
                                                     {"Blackwater", 1},
                                                     {"Rhodes", 1},
                                                     {"Saint Denis", 1},
                                                     {"Strawberry", 2},
                                                     {"Tumbleweed", 2},
                                                     {"Valentine", 3}}));
  EXPECT_EQ(catalog->townsByArea.begin()->first, ToAreaHash(0x8016C23F));
  EXPECT_EQ(catalog->townsByArea.rbegin()->first, ToAreaHash(0x7EBD16BD));

  Town* rioBravo = catalog->townsByArea.at(ToAreaHash(0x8016C23F));
  EXPECT_STREQ(rioBravo->name, "Tumbleweed");
  EXPECT_STREQ(rioBravo->gangName, "Del Lobos");
  EXPECT_STREQ(catalog->townsByArea.at(ToAreaHash(0x3108C492))->name, "Strawberry");
  EXPECT_EQ(catalog->townsByArea.count(ToAreaHash(0x4DFA0B50)), 0u);  // Bluewater Marsh
}

// A town's own area leads to it, and is the folded name's hash except for Saint Denis.
TEST_F(WorldCatalogTest, TownAreasAreTheirNamesHashes) {
  ASSERT_EQ(towns.size(), 8u);
  for (const auto& [name, town] : towns) {
    EXPECT_EQ(catalog->townsByArea.at(town->area), town) << name;
    EXPECT_EQ(catalog->districts.count(town->area), 0u) << name;
    bool hashed = static_cast<uint32_t>(town->area) == sim::JenkinsHash(name);
    EXPECT_EQ(hashed, name != "Saint Denis") << name;
  }
  // Three areas are districts as well.
  int districtKeys = 0;
  for (const auto& [area, town] : catalog->townsByArea)
    districtKeys += catalog->districts.count(area);
  EXPECT_EQ(districtKeys, 3);
}

TEST_F(WorldCatalogTest, ListSizesPerTown) {
  struct Sizes {
    const char* town;
    size_t headedA, a, b, c, headedB, d, e, flagged, headedC;
  };
  const Sizes expected[] = {
      {"Annesburg", 11, 9, 1, 1, 0, 27, 29, 8, 0},   {"Armadillo", 4, 4, 0, 1, 0, 25, 16, 7, 0},
      {"Blackwater", 10, 9, 1, 1, 0, 21, 13, 0, 0},  {"Rhodes", 8, 11, 1, 1, 1, 27, 26, 7, 0},
      {"Saint Denis", 14, 11, 2, 1, 2, 7, 11, 3, 0}, {"Strawberry", 4, 10, 0, 2, 1, 31, 26, 6, 0},
      {"Tumbleweed", 4, 14, 1, 1, 0, 21, 20, 10, 0}, {"Valentine", 10, 23, 2, 2, 2, 40, 37, 6, 1},
  };
  for (const Sizes& s : expected) {
    const Town* t = towns.at(s.town);
    EXPECT_EQ(t->headedPointsA.size(), s.headedA) << s.town;
    EXPECT_EQ(t->pointsA.size(), s.a) << s.town;
    EXPECT_EQ(t->pointsB.size(), s.b) << s.town;
    EXPECT_EQ(t->pointsC.size(), s.c) << s.town;
    EXPECT_EQ(t->headedPointsB.size(), s.headedB) << s.town;
    EXPECT_EQ(t->pointsD.size(), s.d) << s.town;
    EXPECT_EQ(t->pointsE.size(), s.e) << s.town;
    EXPECT_EQ(t->flaggedPoints.size(), s.flagged) << s.town;
    EXPECT_EQ(t->headedPointsC.size(), s.headedC) << s.town;
  }
}

TEST_F(WorldCatalogTest, PointsEStartWithPointsA) {
  for (const auto& [name, t] : towns) {
    ASSERT_GE(t->pointsE.size(), t->pointsA.size()) << name;
    for (size_t i = 0; i < t->pointsA.size(); ++i) {
      EXPECT_TRUE(Same(t->pointsE[i], t->pointsA[i])) << name << " " << i;
    }
  }
}

TEST_F(WorldCatalogTest, FlagsInListOrder) {
  const std::map<std::string, std::vector<bool>> expected = {
      {"Annesburg", {0, 0, 0, 0, 1, 1, 1, 1}},
      {"Armadillo", {0, 0, 0, 0, 0, 0, 0}},
      {"Blackwater", {}},
      {"Rhodes", {0, 0, 1, 1, 1, 0, 0}},
      {"Saint Denis", {0, 0, 0}},
      {"Strawberry", {0, 0, 1, 1, 1, 1}},
      {"Tumbleweed", {0, 0, 1, 1, 1, 1, 1, 0, 0, 0}},
      {"Valentine", {0, 0, 1, 1, 1, 0}},
  };
  for (const auto& [name, flags] : expected) {
    std::vector<bool> actual;
    for (const FlaggedPoint& p : towns.at(name)->flaggedPoints) actual.push_back(p.flag);
    EXPECT_EQ(actual, flags) << name;
  }
}

TEST_F(WorldCatalogTest, TellingRows) {
  const Town* annesburg = towns.at("Annesburg");
  const Town* valentine = towns.at("Valentine");
  EXPECT_TRUE(Same(annesburg->headedPointsA[0].position, {2935.2f, 569.433f, 44.8467f}));
  EXPECT_EQ(annesburg->headedPointsA[0].heading, 324.0f);
  EXPECT_TRUE(Same(valentine->headedPointsA[0].position, {-312.085f, 830.793f, 119.576f}));
  EXPECT_EQ(valentine->headedPointsA[0].heading, 83.9105f);
  EXPECT_TRUE(Same(annesburg->pointsD[0], {2030.75f, 128.785f, 80.775f}));
  EXPECT_TRUE(Same(valentine->headedPointsC[0].position, {513.548f, 149.769f, 134.447f}));
  EXPECT_EQ(valentine->headedPointsC[0].heading, 19.370733f);
  EXPECT_TRUE(Same(towns.at("Armadillo")->pointsC[0], {0, 0, 0}));
  EXPECT_TRUE(Same(towns.at("Saint Denis")->pointsB[1], {2794.42f, -1168.74f, 47.928f}));

  // A town's own part of pointsE keeps a repeated point twice in a row.
  const std::pair<const char*, Vector3> repeats[] = {
      {"Annesburg", {2599.02f, 1572.21f, 95.1943f}},
      {"Rhodes", {1333.22f, -771.357f, 68.24691f}},
  };
  for (const auto& [name, point] : repeats) {
    const Town* t = towns.at(name);
    bool twice = false;
    for (size_t i = t->pointsA.size(); i + 1 < t->pointsE.size(); ++i) {
      twice = twice || (Same(t->pointsE[i], point) && Same(t->pointsE[i + 1], point));
    }
    EXPECT_TRUE(twice) << name;
  }
}

// The chosen map data keeps the stated proportions around each town's centre.
TEST_F(WorldCatalogTest, PointsLieWhereStated) {
  int headedInside = 0, headedCount = 0, dOutside = 0, dCount = 0;
  float lowest = 360, highest = 0;
  for (const auto& [name, t] : towns) {
    for (const HeadedPoint& p : t->headedPointsA) {
      ++headedCount;
      headedInside += Distance(p.position, t->centre) <= t->radius ? 1 : 0;
    }
    for (const Vector3& p : t->pointsD) {
      ++dCount;
      dOutside += Distance(p, t->centre) > t->radius ? 1 : 0;
    }
    for (const auto* list : {&t->headedPointsA, &t->headedPointsB, &t->headedPointsC}) {
      for (const HeadedPoint& p : *list) {
        lowest = std::min(lowest, p.heading);
        highest = std::max(highest, p.heading);
      }
    }
  }
  EXPECT_EQ(headedCount, 65);
  EXPECT_EQ(headedInside, 52);
  EXPECT_EQ(dCount, 199);
  EXPECT_EQ(dOutside, 197);
  EXPECT_EQ(lowest, 2.0f);
  EXPECT_EQ(highest, 360.0f);
}

TEST_F(WorldCatalogTest, GangsShareTheirTexts) {
  const std::pair<const char*, const char*> sameGang[] = {
      {"Armadillo", "Tumbleweed"}, {"Rhodes", "Saint Denis"}, {"Strawberry", "Valentine"}};
  for (const auto& [a, b] : sameGang) {
    EXPECT_EQ(towns.at(a)->gangName, towns.at(b)->gangName) << a;
    EXPECT_EQ(towns.at(a)->gangModels, towns.at(b)->gangModels) << a;
  }
  const std::map<std::string, std::pair<std::string, std::vector<std::string>>> expected = {
      {"Annesburg", {"Murfree Brood", {"G_M_M_UniInbred_01"}}},
      {"Armadillo", {"Del Lobos", {"G_M_M_UniBanditos_01"}}},
      {"Blackwater", {"Skinner Brothers", {"g_m_m_unimountainmen_01"}}},
      {"Rhodes", {"Lemoyne Raiders", {"g_m_o_uniexconfeds_01", "g_m_y_uniexconfeds_01"}}},
      {"Strawberry",
       {"O'driscolls",
        {"g_m_m_uniduster_01", "g_m_m_uniduster_02", "g_m_m_uniduster_04", "g_m_m_uniduster_05"}}},
  };
  for (const auto& [name, gang] : expected) {
    const Town* t = towns.at(name);
    ASSERT_NE(t->gangName, nullptr);
    EXPECT_EQ(t->gangName, gang.first);
    EXPECT_EQ(std::vector<std::string>(t->gangModels.begin(), t->gangModels.end()), gang.second);
  }
}

TEST_F(WorldCatalogTest, TownsHoldTheRegistrysPlaces) {
  for (const auto& [name, t] : towns) {
    PlaceList registryList = registry->HideoutsOfArea(t->area);
    EXPECT_FALSE(t->hideouts.empty()) << name;
    EXPECT_EQ(t->hideouts, registryList) << name;  // the same Place objects, in the same order
  }
}

TEST_F(WorldCatalogTest, CentresAndRadii) {
  const Town* saintDenis = towns.at("Saint Denis");
  EXPECT_TRUE(Same(saintDenis->centre, {2328.742f, -1096.286f, 44.7446f}));
  EXPECT_EQ(saintDenis->radius, 450.0f);
  std::map<std::string, float> radii;
  for (const auto& [name, t] : towns) radii[name] = t->radius;
  EXPECT_EQ(radii, (std::map<std::string, float>{{"Annesburg", 200},
                                                 {"Armadillo", 100},
                                                 {"Blackwater", 200},
                                                 {"Rhodes", 200},
                                                 {"Saint Denis", 450},
                                                 {"Strawberry", 100},
                                                 {"Tumbleweed", 100},
                                                 {"Valentine", 180}}));
}

}  // namespace
}  // namespace tamberlo::world_test
