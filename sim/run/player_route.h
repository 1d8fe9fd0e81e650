// PlayerRoute: the player riding across the map, from one far waypoint to the
// next, at a steady riding speed over rolling ground. Its heading follows the
// way it rides; the game's heading 0 faces north (+y).
#pragma once

#include "host/vector3.h"
#include "sim/world/random.h"

namespace tamberlo::sim {

// The map's playable rectangle, in world units.
struct MapBounds {
  float minX = -5000.0f, maxX = 2800.0f;
  float minY = -4000.0f, maxY = 1800.0f;
};

// The height of the ground at (x, y): gentle hills.
float GroundHeight(float x, float y);

class PlayerRoute {
 public:
  PlayerRoute(MapBounds bounds, float start_x, float start_y, float speed);

  // Rides on for `seconds` of game time; draws a new waypoint when it reaches one.
  void Advance(double seconds, WorldRandom& random);

  const Vector3& Position() const { return position_; }
  float Heading() const { return heading_; }
  float Speed() const { return speed_; }
  double Travelled() const { return travelled_; }

 private:
  void NewWaypoint(WorldRandom& random);

  MapBounds bounds_;
  float speed_;
  Vector3 position_;
  float heading_ = 0.0f;
  float targetX_ = 0.0f, targetY_ = 0.0f;
  bool hasTarget_ = false;
  double travelled_ = 0.0;
};

}  // namespace tamberlo::sim
