// NumberedPoints: twelve fixed map positions under the ids 0 to 11, built by
// the constructor and never changed.
#pragma once

#include <cstdint>
#include <map>

#include "host/vector3.h"

namespace tamberlo {

class NumberedPoints {
 public:
  NumberedPoints();

  std::map<int32_t, Vector3> points;
};

// The numbered points that start-up creates; never destroyed.
extern NumberedPoints* NumberedMapPoints;

}  // namespace tamberlo
