/*
 * Builds the towns from literal tables, then leads each listed area to its town. For each key in
 * the build order, the constructor takes the town's row, fetches a copy of its hideout list from
 * the registry and picks that key's rows out of the point tables. The area loop needs the finished
 * towns, because it looks up their addresses by key.
 */
#include "world/world_catalog.h"

#include <array>

#include "world/town_tables.h"

namespace tamberlo {
namespace {

using namespace town_tables;

// Appends, for each row of `table` that belongs to `town`, what `add` makes of it.
template <typename Row, typename Add>
void ForTown(std::span<const Row> table, TownKey town, Add add) {
  for (const Row& row : table) {
    if (row.town == town) add(row);
  }
}

void AddTownData(Town& town, TownKey key, const Tables& data) {
  ForTown(data.headedPointsA, key,
          [&](const HeadedRow& r) { town.AddHeadedPointA(r.position, r.heading); });
  // This must come before the pointsE table, because it also appends to the town's pointsE and
  // these points have to stand first there.
  ForTown(data.pointsA, key, [&](const PointRow& r) { town.AddPointAAndE(r.position); });
  ForTown(data.pointsB, key, [&](const PointRow& r) { town.AddPointB(r.position); });
  ForTown(data.pointsC, key, [&](const PointRow& r) { town.AddPointC(r.position); });
  ForTown(data.headedPointsB, key,
          [&](const HeadedRow& r) { town.AddHeadedPointB(r.position, r.heading); });
  ForTown(data.pointsD, key, [&](const PointRow& r) { town.AddPointD(r.position); });
  ForTown(data.pointsE, key, [&](const PointRow& r) { town.AddPointE(r.position); });
  ForTown(data.flaggedPoints, key,
          [&](const FlaggedRow& r) { town.AddFlaggedPoint(r.position, r.flag); });
  ForTown(data.headedPointsC, key, [&](const HeadedRow& r) {
    town.AddHeadedPointC({r.position, r.heading});
  });
}

}  // namespace

WorldCatalog* World = nullptr;

WorldCatalog::WorldCatalog(HideoutRegistry* hideouts, NumberedPoints* numberedPoints)
    : hideoutRegistry(hideouts), numberedPoints(numberedPoints) {
  const Tables& data = TownData();
  std::array<Town*, kTownCount> byKey{};
  for (TownKey key : data.buildOrder) {
    // The key serves as the index, which holds only while the rows stand in key order.
    const TownRow& row = data.towns[key];
    AreaHash area = ToAreaHash(row.area);
    // A deque does not move its elements when it grows at the end, so the addresses kept in byKey
    // and townsByArea stay valid.
    Town& town = towns_.emplace_back(area, row.name, hideoutRegistry->HideoutsOfArea(area));
    town.SetCentre(row.centre);
    town.SetRadius(row.radius);
    AddTownData(town, key, data);
    for (const char* model : row.gang->models) town.AddGangModel(model);
    town.SetGangName(row.gang->name);
    byKey[key] = &town;
  }
  for (const AreaRow& row : data.areas) townsByArea.emplace(ToAreaHash(row.area), byKey[row.town]);
  FillDistricts(districts);
}

}  // namespace tamberlo
