// Position and random helpers shared by the spawner, horse creation, the
// screen text, the debug tools and the gallows. Every random number comes
// from the host's random natives; the plugin has no generator of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The host's random integer from `low` up to, but not including, `high`.
int32_t RandomInt(int32_t low, int32_t high);
// RandomInt(0, 10000) times 0.0001: [0, 1) in steps of 0.0001.
float RandomFloat();
// The message of RandomElement's failure.
inline constexpr const char* kRandomIndexOutOfRange = "random element index out of range";
// A random element of the list (owned by the caller's source); nullptr for an
// empty list, and then no number is drawn. Throws std::out_of_range when the
// host's draw lies outside the list.
const std::string* RandomElement(const std::vector<std::string>& list);

// The host's 32-bit hash of a name (`kNameHash`).
uint32_t NameHash(const char* text);

// "x,y,z", each as a default C++ stream writes a float widened to double.
std::string PositionText(const Vector3& v);

}  // namespace tamberlo
