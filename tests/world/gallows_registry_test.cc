/*
 * Checks the registry that maps a town's area hash to its gallows. The tests walk or look up the
 * one shared GallowsByTown and only read it, so they can run in any order. They cover the keys
 * first, then the class, names and headings of each town's gallows, and last the geometry of the
 * hanging spots, where a wrong coordinate or swapped points would otherwise go unnoticed.
 */
#include "world/gallows_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/world/jenkins_hash.h"
#include "world/gallows_towns.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;

// Negative keys first: Saint Denis (0xD25EC74F) leads.
TEST(GallowsByTown, WalksKeysInSignedOrder) {
  std::vector<int32_t> keys;
  for (const auto& [key, gallows] : GallowsByTown) {
    keys.push_back(key);
    // The hash is held twice, as the map key and inside the gallows, and the two must agree.
    EXPECT_EQ(gallows->townHash, key);
  }
  EXPECT_THAT(keys, ElementsAre(kSaintDenisArea, kStrawberryArea, kValentineArea, kBlackwaterArea,
                                kRhodesArea));
}

// The keys are the game's hashes of the towns' names.
TEST(GallowsByTown, KeysAreTheHashesOfTheTownNames) {
  EXPECT_EQ(kValentineArea, static_cast<int32_t>(sim::JenkinsHash("valentine")));
  EXPECT_EQ(kBlackwaterArea, static_cast<int32_t>(sim::JenkinsHash("Blackwater")));
  // The hashed text is not always the name as written elsewhere: Saint Denis is hashed as
  // "stdenis".
  EXPECT_EQ(kSaintDenisArea, static_cast<int32_t>(sim::JenkinsHash("stdenis")));
  EXPECT_EQ(kRhodesArea, static_cast<int32_t>(sim::JenkinsHash("Rhodes")));
  EXPECT_EQ(kStrawberryArea, static_cast<int32_t>(sim::JenkinsHash("Strawberry")));
}

TEST(GallowsByTown, DistrictsAndUnknownAreasHaveNoGallows) {
  // The cast below turns a value such as 0xF9831C72 negative, as the map's signed keys need.
  const uint32_t areas[] = {0x3108C492 /* Big Valley */, 0xF9831C72 /* Cholla Springs */, 0};
  for (uint32_t area : areas) {
    EXPECT_EQ(GallowsByTown.count(static_cast<int32_t>(area)), 0u) << std::hex << area;
  }
}

// The class a town's gallows should have; kCommon means neither of the two special classes.
enum class Kind { kCommon, kSaintDenis, kStrawberry };

struct TownCase {
  const char* name;
  int32_t town;
  Kind kind;
  const char* pullAnim;
  uint32_t trapdoorModel;
  const char* trapdoorAnim;
  size_t trapdoors;
  size_t spots;
  // The stored base, which is not always the one in use: Saint Denis stores 270 but works out its
  // operator heading from 90.
  float headingBase;
  float secondaryHeading;
};

TEST(GallowsByTown, HoldsEachTownsGallows) {
  const TownCase cases[] = {
      // clang-format off
      {"Valentine",  kValentineArea,  Kind::kCommon,     "push_behind_quick", 0x8D56096B, "pull_lever_front_trapdoor_val",  2, 4, 270.0f,  90.0f},
      {"Blackwater", kBlackwaterArea, Kind::kCommon,     "push_behind_quick", 0x8D56096B, "pull_lever_deputy_trapdoor_val", 1, 2,  90.0f, 360.0f},
      {"SaintDenis", kSaintDenisArea, Kind::kSaintDenis, "pull_unarmed_v1",   0x9CAFAFA3, "pull_lever_deputy_trapdoor_std", 1, 2, 270.0f, 180.0f},
      {"Rhodes",     kRhodesArea,     Kind::kCommon,     "push_behind_quick", 0x8D56096B, "pull_lever_front_trapdoor_val",  1, 2, 270.0f,  90.0f},
      {"Strawberry", kStrawberryArea, Kind::kStrawberry, "push_behind_quick", 0xC44C540D, "pull_lever_deputy_trapdoor_std", 1, 1, 270.0f, 270.0f},
      // clang-format on
  };
  for (const TownCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = GallowsByTown.find(c.town);
    // Ends the test before a missing town's end iterator is dereferenced.
    ASSERT_NE(found, GallowsByTown.end());
    const Gallows& g = *found->second;
    // Both casts are checked for every row, so a kCommon town must fail both and a special one
    // must pass its own only.
    EXPECT_EQ(dynamic_cast<const StDanisGallows*>(&g) != nullptr, c.kind == Kind::kSaintDenis);
    EXPECT_EQ(dynamic_cast<const StrawberryGallows*>(&g) != nullptr, c.kind == Kind::kStrawberry);
    EXPECT_STREQ(g.GetPullAnimName(), c.pullAnim);
    EXPECT_STREQ(g.GetLeverAnimName(), "push_lever_deputy_lever");
    EXPECT_EQ(g.GetTrapdoorModel(), c.trapdoorModel);
    EXPECT_STREQ(g.trapdoorAnim, c.trapdoorAnim);
    EXPECT_EQ(g.trapdoorPositions.size(), c.trapdoors);
    EXPECT_EQ(g.hangingSpots.size(), c.spots);
    EXPECT_EQ(g.operatorHeadingBase, c.headingBase);
    EXPECT_EQ(g.secondaryHeading, c.secondaryHeading);
  }
}

// Leaves height out because a spot's points lie above the trapdoor: at Valentine pointC of the
// first spot is at 120.608 and the trapdoors at 119.473, and that 1.135 would use up most of the
// 1.3 limit below.
float Horizontal(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Each spot stands on one of its gallows' trapdoors, its first point above the
// third; a mistyped coordinate moves a spot off its trapdoor.
TEST(GallowsByTown, SpotsStandOnTheirTrapdoors) {
  for (const auto& [town, gallows] : GallowsByTown) {
    SCOPED_TRACE(testing::Message() << std::hex << town);
    for (const HangingSpot& spot : gallows->hangingSpots) {
      bool onATrapdoor = false;
      for (const Vector3& trapdoor : gallows->trapdoorPositions) {
        if (Horizontal(spot.pointC, trapdoor) < 1.3f) onATrapdoor = true;
      }
      EXPECT_TRUE(onATrapdoor);
      // For Valentine's first spot this is 122.854 - 120.608 = 2.246, inside the limits. Swapped A
      // and C would give a negative rise and fail.
      float rise = spot.pointA.z - spot.pointC.z;
      EXPECT_GT(rise, 1.3f);
      EXPECT_LT(rise, 3.0f);
      EXPECT_EQ(spot.occupant, 0);
    }
  }
}

// The constructor takes A, B, C although B comes first in the record.
TEST(GallowsByTown, SpotPointsKeepTheirNames) {
  // All three points have the same type, so a mixed-up order would still compile. The heights
  // 122.854, 121.285 and 120.608 differ, which makes a swap show.
  const HangingSpot& spot = GallowsByTown.at(kValentineArea)->hangingSpots.at(0);
  EXPECT_EQ(spot.pointA.x, -314.166f);
  EXPECT_EQ(spot.pointA.z, 122.854f);
  EXPECT_EQ(spot.pointB.x, -313.907f);
  EXPECT_EQ(spot.pointB.z, 121.285f);
  EXPECT_EQ(spot.pointC.x, -314.543f);
  EXPECT_EQ(spot.pointC.z, 120.608f);

  const HangingSpot& last = GallowsByTown.at(kValentineArea)->hangingSpots.at(3);
  EXPECT_EQ(last.pointA.y, 732.948f);
  const Gallows& blackwater = *GallowsByTown.at(kBlackwaterArea);
  // At Blackwater A and B are the same point, down to the exact float.
  for (const HangingSpot& s : blackwater.hangingSpots) {
    EXPECT_EQ(s.pointB.x, s.pointA.x);
    EXPECT_EQ(s.pointB.y, s.pointA.y);
    EXPECT_EQ(s.pointB.z, s.pointA.z);
  }
}

}  // namespace
}  // namespace tamberlo
