// Builds the world catalogs on a test host whose object search finds an
// object for every spot (or as a test decides), and records each search.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/vector3.h"
#include "sim/host/test_host.h"
#include "world/hideouts.h"
#include "world/place.h"

namespace tamberlo::world_test {

constexpr NativeHash kFindObjectNear = 0xE143FA2249364369;

struct Search {
  Vector3 position;
  float radius;
  uint32_t model;
  int32_t handle;  // what the host answered
};

// Answers each search with a new handle (1, 2, ...) unless `found` says no.
inline void AnswerSearches(sim::TestHost& host, std::vector<Search>& searches,
                           std::function<bool(const Search&)> found = nullptr) {
  host.On(kFindObjectNear, [&searches, found](sim::NativeCall& c) {
    Search s{{c.FloatArg(0), c.FloatArg(1), c.FloatArg(2)}, c.FloatArg(3), c.UIntArg(4), 0};
    if (!found || found(s)) s.handle = static_cast<int32_t>(searches.size()) + 1;
    searches.push_back(s);
    c.ReturnInt(s.handle);
  });
}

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
