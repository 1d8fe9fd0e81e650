// Builds the world catalogs in a scripted world where every object search
// finds an object (handles 1, 2, ... in the order they are first found) unless
// a test leaves a model out; the world keeps each search.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/vector3.h"
#include "sim/host/attach_game.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"
#include "world/hideouts.h"
#include "world/place.h"

namespace tamberlo::world_test {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using Search = sim::ObjectSearch;

// A scripted world on a host in which the hideouts' objects stand wherever
// they are sought.
struct FurnishedWorld {
  FurnishedWorld() {
    world.state.SetSearchesFind(true);
    world.state.SetNextHandle(1);
  }
  const std::vector<Search>& Searches() const { return world.record.ObjectSearches(); }

  sim::TestHost host;
  sim::HostedGame world{host};
};

// Every place of the registry, in ascending id order.
inline std::vector<Place*> AllPlaces(const HideoutRegistry& registry) {
  std::vector<Place*> all;
  for (const auto& [area, list] : registry.byArea) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end(), [](Place* a, Place* b) { return a->id < b->id; });
  return all;
}

inline float Distance(const Vector3& a, const Vector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

inline bool Same(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace tamberlo::world_test
