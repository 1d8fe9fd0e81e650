// A world position or direction in the host's slot layout: three floats,
// each in the low half of its own 8-byte slot, 24 bytes in all.
#pragma once

namespace tamberlo {

struct Vector3 {
  alignas(8) float x;
  alignas(8) float y;
  alignas(8) float z;
};

static_assert(sizeof(Vector3) == 24, "Vector3 must match the host's three 8-byte slots");

}  // namespace tamberlo
