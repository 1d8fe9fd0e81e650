/*
 * Moves the hideout list into the town and enters shared points in two lists.
 */
#include "world/towns.h"

#include <utility>

namespace tamberlo {

Town::Town(AreaHash area, const char* name, PlaceList hideouts)
    : area(area), name(name), hideouts(std::move(hideouts)) {}

void Town::AddPointAAndE(const Vector3& at) {
  pointsA.push_back(at);
  pointsE.push_back(at);
}

}  // namespace tamberlo
