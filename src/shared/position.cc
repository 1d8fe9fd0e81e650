/*
 * Combines small vector arithmetic with host queries for an entity's position, direction and
 * distance. The player's position goes through the shared PlayerPed handle, so it is only as
 * current as the last refresh of that handle.
 */
#include "shared/position.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "host/native.h"
#include "host/natives.h"
#include "shared/player.h"

namespace tamberlo {

Vector3 ScaleVector(const Vector3& v, float f) {
  return Vector3{v.x * f, v.y * f, v.z * f};
}

Vector3 AddVectors(const Vector3& a, const Vector3& b) {
  return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 EntityPosition(int32_t entity) {
  return Invoke<Vector3>(natives::kEntityPosition, entity, 1, 0);
}

Vector3 PlayerPosition() {
  return EntityPosition(PlayerPed);
}

Vector3 EntityDirection(int32_t entity) {
  return Invoke<Vector3>(natives::kEntityForward, entity);
}

// Turns the y and z angles, in degrees, into a vector of length 1. With y 0 and z 90 it gives
// about (0, 1, 0); with y 30 and z 0 it gives about (0.87, 0, -0.5), so a positive y angle points
// down.
Vector3 RotationDirection(int32_t entity) {
  constexpr double kDegreesToRadians = 0.017453292519943295;
  Vector3 rotation = Invoke<Vector3>(natives::kEntityRotation, entity, 2);
  double pitch = rotation.y;
  double heading = rotation.z;
  return Vector3{
      static_cast<float>(std::cos(-heading * kDegreesToRadians) *
                         std::cos(pitch * kDegreesToRadians)),
      static_cast<float>(std::sin(heading * kDegreesToRadians) *
                         std::cos(pitch * kDegreesToRadians)),
      static_cast<float>(std::sin(-pitch * kDegreesToRadians)),
  };
}

float DistanceToEntity(const Vector3& p, int32_t entity) {
  Vector3 e = EntityPosition(entity);
  return Invoke<float>(natives::kDistance, e.x, e.y, e.z, p.x, p.y, p.z, 1);
}

Vector3 PointAround(const Vector3& center, float distance) {
  float r = Invoke<float>(natives::kRandomFloat, 0.0f, 1.0f);
  // Maps the draw to an angle of up to a full turn in radians: 0.25 gives about 1.57, so the
  // offset is almost wholly along y.
  double theta = static_cast<double>(r + r) * 3.14159;
  auto c = static_cast<float>(std::cos(theta));
  auto s = static_cast<float>(std::sin(theta));
  auto length = static_cast<float>(std::sqrt(static_cast<double>(c) * static_cast<double>(c) +
                                             static_cast<double>(s) * static_cast<double>(s)));
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  // Guards the division; a zero length would leave the point straight above the centre.
  if (length != 0.0f) {
    float q = 1.0f / length;
    offsetX = c * q * distance;
    offsetY = s * q * distance;
  }
  return Vector3{center.x + offsetX, center.y + offsetY,
                 static_cast<float>(static_cast<double>(center.z) + 0.3)};
}

std::string PositionText(const Vector3& v) {
  std::ostringstream text;
  // The classic locale keeps the decimal mark a point, so commas only separate the three numbers.
  // The default precision of six digits turns 1234.5678 into 1234.57.
  text.imbue(std::locale::classic());
  text << static_cast<double>(v.x) << ',' << static_cast<double>(v.y) << ','
       << static_cast<double>(v.z);
  return text.str();
}

}  // namespace tamberlo
