// Fuzzes PositionText with arbitrary float bit patterns (NaN, infinities,
// subnormals): three components, two commas, no blanks, each component at
// most what the general format with six digits can write.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/position.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  float parts[3];
  std::memcpy(parts, data, sizeof parts);
  std::string text = tamberlo::PositionText({parts[0], parts[1], parts[2]});
  size_t commas = 0;
  size_t longest = 0;
  size_t current = 0;
  for (char c : text) {
    if (c == ',') {
      ++commas;
      current = 0;
      continue;
    }
    if (c == ' ' || c == '\0') std::abort();
    if (++current > longest) longest = current;
  }
  // "-1.23457e-38" is as long as a component gets.
  if (commas != 2 || longest == 0 || longest > 12) std::abort();
  return 0;
}
