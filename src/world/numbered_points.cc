/*
 * Copies a constant table of id and position rows into an ordered map, so that a position is found
 * by its id and not by its place in the table.
 */
#include "world/numbered_points.h"

namespace tamberlo {
namespace {

struct NumberedRow {
  int32_t id;
  Vector3 position;
};

constexpr NumberedRow kNumberedPoints[] = {
    {0, {-180.543f, 629.124f, 114.09f}},     {1, {1521.5f, 439.356f, 90.6807f}},
    {2, {2931.73f, 1283.24f, 44.6528f}},     {3, {2985.22f, 568.669f, 44.6279f}},
    {4, {2749.14f, -1400.79f, 46.1927f}},    {5, {1233.22f, -1297.11f, 76.9048f}},
    {6, {-1298.77f, 401.872f, 95.3839f}},    {7, {-1765.09f, -383.61f, 157.737f}},
    {8, {-1095.53f, -575.422f, 82.4099f}},   {9, {-875.477f, -1328.74f, 43.958f}},
    {10, {-3729.61f, -2603.14f, -12.9377f}}, {11, {-5230.35f, -3468.04f, -20.5129f}},
};

}  // namespace

NumberedPoints* NumberedMapPoints = nullptr;

NumberedPoints::NumberedPoints() {
  // emplace leaves an existing entry alone: if two rows shared an id, the earlier would stay and
  // the later be dropped.
  for (const NumberedRow& row : kNumberedPoints) points.emplace(row.id, row.position);
}

}  // namespace tamberlo
