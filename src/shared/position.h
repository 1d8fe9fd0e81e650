// Position helpers shared by the spawner, horse creation, the debug tools and
// the gallows: vectors, where entities stand and face, a point around another,
// and a position as text.
#pragma once

#include <cstdint>
#include <string>

#include "host/vector3.h"

namespace tamberlo {

Vector3 ScaleVector(const Vector3& v, float f);
Vector3 AddVectors(const Vector3& a, const Vector3& b);

// `kEntityPosition` with (entity, 1, 0).
Vector3 EntityPosition(int32_t entity);
// EntityPosition of PlayerPed.
Vector3 PlayerPosition();
// `kEntityForward` with (entity).
Vector3 EntityDirection(int32_t entity);
// The unit direction of the entity's rotation (`kEntityRotation` with (entity, 2)).
Vector3 RotationDirection(int32_t entity);
// The host's distance (`kDistance`) between `p` and the entity's position.
float DistanceToEntity(const Vector3& p, int32_t entity);
// A point `distance` away from `center` in a random horizontal direction, 0.3 higher.
Vector3 PointAround(const Vector3& center, float distance);

// "x,y,z", each as a default C++ stream writes a float widened to double.
std::string PositionText(const Vector3& v);

}  // namespace tamberlo
