/*
 * Moves a point in straight legs between random targets in a rectangle, taking its height from a
 * fixed wave formula and its heading from the direction of travel. Advance asks NewWaypoint for a
 * target only when none is set, so the caller's generator is used on the first call and on the
 * first one after an arrival.
 */
#include "sim/run/player_route.h"

#include <cmath>

namespace tamberlo::sim {
namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr float kMinLeg = 600.0f;  // a waypoint lies at least this far away

}  // namespace

float GroundHeight(float x, float y) {
  return static_cast<float>(60.0 + 25.0 * std::sin(x / 700.0) * std::cos(y / 900.0) +
                            8.0 * std::sin((x + y) / 230.0));
}

PlayerRoute::PlayerRoute(MapBounds bounds, float start_x, float start_y, float speed)
    : bounds_(bounds), speed_(speed), position_{start_x, start_y, GroundHeight(start_x, start_y)} {}

void PlayerRoute::NewWaypoint(WorldRandom& random) {
  // After 32 draws the last target stands even if it is nearer than kMinLeg, so small bounds
  // cannot hold the loop.
  for (int tries = 0; tries < 32; ++tries) {
    targetX_ = static_cast<float>(random.Uniform(bounds_.minX, bounds_.maxX));
    targetY_ = static_cast<float>(random.Uniform(bounds_.minY, bounds_.maxY));
    if (std::hypot(targetX_ - position_.x, targetY_ - position_.y) >= kMinLeg) break;
  }
  hasTarget_ = true;
}

void PlayerRoute::Advance(double seconds, WorldRandom& random) {
  if (!hasTarget_) NewWaypoint(random);
  double step = speed_ * seconds;
  double dx = targetX_ - position_.x;
  double dy = targetY_ - position_.y;
  double left = std::hypot(dx, dy);
  // The rest of a step that reaches the target is dropped. A distance of 0 also lands here, which
  // keeps the divisions by `left` below from dividing by zero.
  if (left <= step) {
    position_.x = targetX_;
    position_.y = targetY_;
    travelled_ += left;
    hasTarget_ = false;
  } else {
    position_.x = static_cast<float>(position_.x + dx / left * step);
    position_.y = static_cast<float>(position_.y + dy / left * step);
    travelled_ += step;
  }
  // Degrees grow counterclockwise from north: dx = 0, dy = 5 gives 0, and dx = -5, dy = 0 gives
  // 90. Without movement the old heading stays.
  if (left > 0.0) heading_ = static_cast<float>(std::atan2(-dx, dy) * kDegrees);
  position_.z = GroundHeight(position_.x, position_.y);
}

}  // namespace tamberlo::sim
