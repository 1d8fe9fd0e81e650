/*
 * Collects scenario spots in a list and turns them into points of the game world through native
 * calls. A spot is tied to an object or free-standing, and a zero object handle tells the two
 * apart. Creation walks the spots present at that moment and writes each handle back into its
 * spot, where removal reads it, so spots must be added first.
 */
#include "world/place.h"

#include "host/native.h"
#include "host/natives.h"
#include "shared/name_hash.h"

namespace tamberlo {
namespace {

// The point type of a free-standing spot: 0xFB62C5FC widened with its sign.
constexpr uint64_t kFreePointType = 0xFFFFFFFFFB62C5FC;
constexpr int64_t kAllOnes = -1;

constexpr Vector3 kOrigin = {0.0f, 0.0f, 0.0f};

}  // namespace

Place::Place(int32_t id, AreaHash area, const Vector3& position, float radius, int32_t kind,
             const char* name, uint32_t tag)
    : id(id), area(area), position(position), radius(radius), kind(kind), name(name), tag(tag) {}

void Place::AddObjectSpot(const Vector3& searchPosition, float searchRadius, uint32_t model,
                          const char* scenario, const Vector3& offset, float heading) {
  int32_t object = Invoke<int32_t>(natives::kFindObject, searchPosition.x, searchPosition.y,
                                   searchPosition.z, searchRadius, model, 0, 0, 0);
  // Stored with object 0, the spot would count as free-standing and get its point at the origin.
  if (object == 0) return;
  spots.push_back({0, object, kOrigin, scenario, offset, heading});
}

void Place::AddSpot(const Vector3& at, const char* scenario, float heading) {
  spots.push_back({0, 0, at, scenario, kOrigin, heading});
}

void Place::CreateScenarioPoints() {
  for (ScenarioSpot& spot : spots) {
    uint32_t scenario = NameHash(spot.scenario);
    if (spot.object != 0) {
      spot.point =
          Invoke<int32_t>(natives::kCreatePointOnObject, spot.object, scenario, spot.offset.x,
                          spot.offset.y, spot.offset.z, spot.heading, 0, kAllOnes, 1);
    } else {
      spot.point =
          Invoke<int32_t>(natives::kCreatePointAt, scenario, spot.position.x, spot.position.y,
                          spot.position.z, spot.heading, kFreePointType, kAllOnes, 1);
    }
    Invoke(natives::kSetPointPosition, spot.point, spot.position.x, spot.position.y,
           spot.position.z, 1);
    Invoke(natives::kSetPointHeading, spot.point, spot.heading, 1);
  }
}

void Place::RemoveScenarioPoints() {
  for (const ScenarioSpot& spot : spots) {
    // The handle stays in the spot after removal, so it is the existence test that makes a
    // repeated call pass over points already gone.
    if (spot.point != 0 && Invoke<int32_t>(natives::kPointExists, spot.point) != 0) {
      Invoke(natives::kRemovePoint, spot.point);
    }
  }
}

}  // namespace tamberlo
