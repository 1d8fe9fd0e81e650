// WorldCatalog: the towns of the map with their gangs and hideouts, the town
// that each area belongs to, and the districts. Built once at start-up from
// the hideout registry and the numbered points, which it keeps but does not own.
#pragma once

#include <deque>

#include "world/area_hash.h"
#include "world/districts.h"
#include "world/hideouts.h"
#include "world/numbered_points.h"
#include "world/towns.h"

namespace tamberlo {

class WorldCatalog {
 public:
  WorldCatalog(HideoutRegistry* hideouts, NumberedPoints* numberedPoints);
  WorldCatalog(const WorldCatalog&) = delete;
  WorldCatalog& operator=(const WorldCatalog&) = delete;

  AreaMap<Town*> townsByArea;  // several areas may lead to one town
  DistrictTable districts;
  HideoutRegistry* hideoutRegistry;
  NumberedPoints* numberedPoints;

 private:
  std::deque<Town> towns_;  // the storage of the eight towns, in build order
};

// The world catalog that start-up creates; never destroyed.
extern WorldCatalog* World;

}  // namespace tamberlo
