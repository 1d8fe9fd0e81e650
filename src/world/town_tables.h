// The town data of the world catalog as literal tables: one row per entry,
// each row naming its town. The catalog walks them to build its towns.
#pragma once

#include <cstdint>
#include <span>

#include "host/vector3.h"

namespace tamberlo::town_tables {

enum TownKey : uint8_t {
  kAnnesburg,
  kArmadillo,
  kBlackwater,
  kRhodes,
  kSaintDenis,
  kStrawberry,
  kTumbleweed,
  kValentine,
};
constexpr int kTownCount = kValentine + 1;

// A gang's name and ped models; the towns of one gang share its texts.
struct Gang {
  const char* name;
  std::span<const char* const> models;
};

struct TownRow {
  TownKey town;
  uint32_t area;
  const char* name;
  Vector3 centre;
  float radius;
  const Gang* gang;
};

struct AreaRow {
  uint32_t area;
  TownKey town;
};

struct PointRow {
  TownKey town;
  Vector3 position;
};

struct HeadedRow {
  TownKey town;
  Vector3 position;
  float heading;
};

struct FlaggedRow {
  TownKey town;
  Vector3 position;
  bool flag;
};

struct Tables {
  std::span<const TownRow> towns;  // one row per town, in key order
  std::span<const TownKey> buildOrder;
  std::span<const AreaRow> areas;  // in insertion order
  std::span<const HeadedRow> headedPointsA;
  std::span<const PointRow> pointsA;  // each also goes to pointsE, ahead of its own
  std::span<const PointRow> pointsB;
  std::span<const PointRow> pointsC;
  std::span<const HeadedRow> headedPointsB;
  std::span<const PointRow> pointsD;
  std::span<const PointRow> pointsE;  // pointsE's own points
  std::span<const FlaggedRow> flaggedPoints;
  std::span<const HeadedRow> headedPointsC;
};

const Tables& TownData();

}  // namespace tamberlo::town_tables
