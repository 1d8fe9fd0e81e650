// Objects: the objects of the game (a gallows' lever and trapdoors, the
// furniture of a hideout) and the scenario points made on them or free, with
// the switches a test sets on how the game finds and reports them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/vector3.h"

namespace tamberlo::sim {

// An object of the game: where it stands, how it is turned, the heading the
// game reports for it (the rotation's z unless a test sets it apart) and the
// animation it plays ("" when none).
struct WorldObject {
  int32_t handle = 0;
  uint32_t model = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  Vector3 rotation{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  std::string animation;
  std::string dictionary;
};

// A scenario point: free-standing, or tied to an object and placed at the
// object's position plus the offset it was made with.
struct ScenarioPoint {
  int32_t handle = 0;
  uint32_t scenario = 0;
  int32_t object = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  bool exists = true;
};

class Objects {
 public:
  const WorldObject* Find(int32_t handle) const {
    for (const WorldObject& object : objects_) {
      if (object.handle == handle) return &object;
    }
    return nullptr;
  }
  WorldObject* Find(int32_t handle) {
    for (WorldObject& object : objects_) {
      if (object.handle == handle) return &object;
    }
    return nullptr;
  }
  void Add(WorldObject object) { objects_.push_back(std::move(object)); }
  const std::vector<WorldObject>& All() const { return objects_; }

  ScenarioPoint* FindPoint(int32_t handle) {
    for (ScenarioPoint& point : points_) {
      if (point.handle == handle) return &point;
    }
    return nullptr;
  }
  void AddPoint(const ScenarioPoint& point) { points_.push_back(point); }
  const std::vector<ScenarioPoint>& Points() const { return points_; }

  // Every object search finds an object of the model it asks for: the nearest
  // one within its radius, or else a new one at the search's centre.
  bool searchesFind = false;
  // Objects of these models are never found.
  std::vector<uint32_t> missingModels;
  bool Missing(uint32_t model) const {
    return std::find(missingModels.begin(), missingModels.end(), model) != missingModels.end();
  }
  // What the game leaves in the high half of the scenario-point natives'
  // 32-bit results.
  uint32_t staleHighHalf = 0;

 private:
  std::vector<WorldObject> objects_;
  std::vector<ScenarioPoint> points_;
};

}  // namespace tamberlo::sim
