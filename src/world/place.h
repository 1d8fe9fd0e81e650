// Place: a named location of the map with scenario spots at which a ped can
// perform one of the game's scenarios. It turns its spots into scenario points
// in the game world and removes them again; texts are program constants.
#pragma once

#include <cstdint>
#include <vector>

#include "host/vector3.h"
#include "world/area_hash.h"

namespace tamberlo {

// One spot of a place: free-standing at `position`, or tied to `object` at
// `offset` from it (its position is then the origin).
struct ScenarioSpot {
  int32_t point;   // the scenario point made from the spot; 0 until created
  int32_t object;  // 0 for a free-standing spot
  Vector3 position;
  const char* scenario;  // the scenario's name
  Vector3 offset;
  float heading;  // degrees
};

class Place final {
 public:
  Place(int32_t id, AreaHash area, const Vector3& position, float radius, int32_t kind,
        const char* name, uint32_t tag);
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

  // Makes a scenario point for every spot, in order, and keeps its handle in
  // the spot (replacing any handle kept before).
  virtual void CreateScenarioPoints();
  // Removes the scenario point of every spot whose point still exists.
  virtual void RemoveScenarioPoints();

  void SetOccupantModel(const char* model) { occupantModel = model; }
  Vector3 GetPosition() const { return position; }

  // Asks the game for an object of `model` within `searchRadius` of
  // `searchPosition` (`kFindObject`) and adds a spot tied to it;
  // adds nothing when there is none.
  void AddObjectSpot(const Vector3& searchPosition, float searchRadius, uint32_t model,
                     const char* scenario, const Vector3& offset, float heading);
  void AddSpot(const Vector3& at, const char* scenario, float heading);

  int32_t id;
  AreaHash area;
  Vector3 position;
  float radius;
  int32_t kind;
  const char* occupantModel = nullptr;  // ped model of the occupant, or none
  std::vector<ScenarioSpot> spots;
  const char* name;
  uint32_t tag;
};

}  // namespace tamberlo
