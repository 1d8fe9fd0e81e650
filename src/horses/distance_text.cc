#include "horses/distance_text.h"

#include <cstdio>

namespace tamberlo {

std::string DistanceText(float distance) {
  // The largest float takes 39 digits before the point.
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(distance));
  return text;
}

}  // namespace tamberlo
