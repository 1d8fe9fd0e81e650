/*
 * Checks the district table and the numbered points against fixed expectations. The district tests
 * each fill a fresh table and look at its iteration order, at how keys derive from names, and at
 * single look-ups. The last test builds the world catalog in the scripted world and matches the
 * numbered points to the towns' own point lists, by exact coordinates or by distance.
 */
#include "world/districts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/world/jenkins_hash.h"
#include "tests/world/catalog_fixture.h"
#include "world/numbered_points.h"
#include "world/world_catalog.h"

namespace tamberlo::world_test {
namespace {

// Works on its own copy, so the caller's name is untouched. Only blanks go and letter case is
// kept: "Rio Bravo" gives "RioBravo".
std::string Folded(std::string name) {
  std::erase(name, ' ');
  return name;
}

// Keys with the top bit set are negative and come first: Guarma's 0xE1736CD7 is among the first
// eight, ahead of Big Valley's 0x3108C492, which unsigned order would put before it.
TEST(Districts, IterateInSignedKeyOrder) {
  DistrictTable districts;
  FillDistricts(districts);
  std::vector<std::string> names;
  for (const auto& [area, name] : districts) names.push_back(name);
  // A wrong size ends the test here, since begin() + 8 below needs at least eight names.
  ASSERT_EQ(names.size(), 19u);
  const std::vector<std::string> firstEight = {
      "Rio Bravo", "Gaptooth Ridge", "Perdido",        "Scarlett Meadows",
      "Guarma",    "Grizzlies East", "Cholla Springs", "Heartlands"};
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), firstEight);
  EXPECT_EQ(names.back(), "Bayou Nwa");
}

// Every key but Guarma's is the hash of the district's name without blanks.
TEST(Districts, KeysAreTheFoldedNamesHashes) {
  DistrictTable districts;
  FillDistricts(districts);
  for (const auto& [area, name] : districts) {
    bool hashed = static_cast<uint32_t>(area) == sim::JenkinsHash(Folded(name));
    // Holds both ways: Guarma fails too if its key does equal the hash.
    EXPECT_EQ(hashed, std::string(name) != "Guarma") << name;
  }
}

TEST(Districts, LookUps) {
  DistrictTable districts;
  FillDistricts(districts);
  EXPECT_STREQ(districts.at(ToAreaHash(0x3108C492)), "Big Valley");
  EXPECT_STREQ(districts.at(ToAreaHash(0xE1736CD7)), "Guarma");
  EXPECT_EQ(districts.count(ToAreaHash(0x00704B67)), 0u);  // Annesburg's area
}

TEST(NumberedPoints, TwelveIdsInOrder) {
  NumberedPoints table;
  std::vector<int32_t> ids;
  for (const auto& [id, point] : table.points) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(table.points.count(12), 0u);
  EXPECT_TRUE(Same(table.points.at(10), {-3729.61f, -2603.14f, -12.9377f}));
}

// Nine points recur exactly in a town's pointsC; the other three lie near one of
// the headedPointsA entries of a town.
TEST(NumberedPoints, RecurInTheTowns) {
  FurnishedWorld furnished;
  HideoutRegistry registry;
  NumberedPoints numbered;
  WorldCatalog catalog(&registry, &numbered);
  std::map<std::string, const Town*> towns;
  for (const auto& [area, town] : catalog.townsByArea) towns[town->name] = town;

  const std::pair<int32_t, const char*> inPointsC[] = {
      {0, "Valentine"},  {1, "Valentine"},  {2, "Annesburg"},  {4, "Saint Denis"}, {5, "Rhodes"},
      {6, "Strawberry"}, {8, "Strawberry"}, {9, "Blackwater"}, {11, "Tumbleweed"}};
  for (const auto& [id, name] : inPointsC) {
    const Town* t = towns.at(name);
    bool found = std::ranges::any_of(
        t->pointsC, [&, id = id](const Vector3& p) { return Same(p, numbered.points.at(id)); });
    EXPECT_TRUE(found) << id;
  }
  const std::pair<int32_t, const char*> nearHeaded[] = {
      {3, "Annesburg"}, {7, "Strawberry"}, {10, "Armadillo"}};
  for (const auto& [id, name] : nearHeaded) {
    const Vector3& point = numbered.points.at(id);
    bool near = std::ranges::any_of(towns.at(name)->headedPointsA, [&](const HeadedPoint& p) {
      return Distance(p.position, point) <= 20;
    });
    EXPECT_TRUE(near) << id;
    // Near must not mean equal: an exact match in any town, not just the named one, belongs in the
    // table above.
    for (const auto& [townName, t] : towns) {
      for (const auto* list : {&t->pointsA, &t->pointsB, &t->pointsC, &t->pointsD, &t->pointsE}) {
        for (const Vector3& p : *list) EXPECT_FALSE(Same(p, point)) << id << " in " << townName;
      }
    }
  }
}

}  // namespace
}  // namespace tamberlo::world_test
