// HideoutRegistry: every hideout Place of the map, grouped by the area of the
// town it belongs to. The registry builds and keeps its places; others hold
// copies of its pointer lists, never copies of the places.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "world/area_hash.h"
#include "world/place.h"

namespace tamberlo {

using PlaceList = std::vector<Place*>;

class HideoutRegistry {
 public:
  // Builds every place, asking the game for the objects of their object spots.
  HideoutRegistry();
  HideoutRegistry(const HideoutRegistry&) = delete;
  HideoutRegistry& operator=(const HideoutRegistry&) = delete;

  // A copy of the area's list. An area without places gets an empty entry.
  PlaceList HideoutsOfArea(AreaHash area);

  int32_t nextId = 0;  // the number the next place built receives
  AreaMap<PlaceList> byArea;

  struct PlaceRow;  // one place of the built-in tables

 private:
  void BuildArea(std::span<const PlaceRow> table);

  std::deque<Place> places_;  // the storage of every place, in build order
};

// The hideout registry that start-up creates; never destroyed.
extern HideoutRegistry* Hideouts;

}  // namespace tamberlo
