/*
 * Holds the fixed data of five towns' gallows in three tables joined by town hash, and builds the
 * gallows objects from it. NewTownGallows and the two subclass constructors take the same path:
 * TownRow finds the town's single row, TrapdoorsOf and SpotsOf gather its lists, and the Gallows
 * constructor receives them together. The overrides for Saint Denis and Strawberry work with
 * constants kept beside the tables. As the tables are constexpr, they are ready before
 * GallowsByTown in gallows_registry.cc is filled during loading.
 */
#include "world/gallows_towns.h"

#include <stdexcept>

#include "host/native.h"
#include "host/natives.h"
#include "shared/position.h"

namespace tamberlo {

// One town's gallows, as the Gallows constructor takes it (lists apart).
struct GallowsTownRow {
  int32_t town;
  Vector3 leverPosition;
  uint32_t trapdoorModel;
  const char* trapdoorAnim;
  float operatorHeadingBase;
  float secondaryHeading;
  int32_t unarmedPull;
};

namespace {

// clang-format off
constexpr GallowsTownRow kTowns[] = {
  // town             leverPosition                      trapdoorModel trapdoorAnim                       base    second  unarmed
  {kValentineArea,  {-315.075f,   730.922f, 119.411f},  0x8D56096B,   "pull_lever_front_trapdoor_val",   270.0f,  90.0f, 0},
  {kBlackwaterArea, {-766.644f, -1260.87f,   46.4626f}, 0x8D56096B,   "pull_lever_deputy_trapdoor_val",   90.0f, 360.0f, 0},
  {kSaintDenisArea, {2691.0f,   -1113.49f,   51.8719f}, 0x9CAFAFA3,   "pull_lever_deputy_trapdoor_std",  270.0f, 180.0f, 1},
  {kRhodesArea,     {1373.52f,  -1216.83f,   83.2595f}, 0x8D56096B,   "pull_lever_front_trapdoor_val",   270.0f,  90.0f, 0},
  {kStrawberryArea, {-1805.24f,  -337.156f, 166.698f},  0xC44C540D,   "pull_lever_deputy_trapdoor_std",  270.0f, 270.0f, 0},
};

struct TrapdoorRow {
  int32_t town;
  Vector3 position;
};

// In the order each gallows looks its trapdoors up.
constexpr TrapdoorRow kTrapdoors[] = {
  {kValentineArea,  {-313.787f,   728.843f, 119.473f}},
  {kValentineArea,  {-314.639f,   733.692f, 119.473f}},
  {kBlackwaterArea, {-764.715f, -1260.41f,   46.3581f}},
  {kSaintDenisArea, {2688.43f,  -1113.97f,   51.849f}},
  {kRhodesArea,     {1375.53f,  -1215.3f,    83.1936f}},
  {kStrawberryArea, {-1806.2f,   -333.923f, 166.623f}},
};

// Points are listed A, B, C, as the HangingSpot constructor takes them; the members of HangingSpot
// itself are declared B, A, C.
struct SpotRow {
  int32_t town;
  Vector3 pointA;
  Vector3 pointB;
  Vector3 pointC;
};

// In list order within each gallows. Valentine's first two spots lie by its
// first trapdoor, the other two by its second.
constexpr SpotRow kSpots[] = {
  // town             pointA                              pointB                              pointC
  {kValentineArea,  {-314.166f,   727.714f, 122.854f},  {-313.907f,   726.881f, 121.285f},  {-314.543f,   728.321f, 120.608f}},
  {kValentineArea,  {-314.487f,   729.75f,  122.897f},  {-314.697f,   731.494f, 121.753f},  {-314.735f,   729.307f, 120.615f}},
  {kValentineArea,  {-315.338f,   734.837f, 122.885f},  {-315.492f,   735.995f, 121.696f},  {-315.63f,    734.277f, 120.617f}},
  {kValentineArea,  {-315.04f,    732.948f, 122.899f},  {-314.741f,   731.737f, 121.504f},  {-315.193f,   732.929f, 120.61f}},
  {kBlackwaterArea, {-764.132f, -1259.81f,   49.5529f}, {-764.132f, -1259.81f,   49.5529f}, {-763.769f, -1259.63f,   47.3899f}},
  {kBlackwaterArea, {-765.368f, -1259.89f,   49.5529f}, {-765.368f, -1259.89f,   49.5529f}, {-765.381f, -1259.48f,   47.3899f}},
  {kSaintDenisArea, {2687.43f,  -1113.97f,   54.2681f}, {2685.62f,  -1113.95f,   53.536f},  {2687.47f,  -1114.05f,   52.8697f}},
  {kSaintDenisArea, {2689.2f,   -1113.92f,   54.2681f}, {2691.29f,  -1113.95f,   53.555f},  {2689.27f,  -1114.08f,   52.8697f}},
  {kRhodesArea,     {1374.76f,  -1216.23f,   86.4909f}, {1373.4f,   -1217.74f,   84.161f},  {1374.63f,  -1215.9f,    84.2286f}},
  {kRhodesArea,     {1374.95f,  -1214.53f,   86.6254f}, {1373.89f,  -1212.46f,   85.8205f}, {1374.8f,   -1214.38f,   84.2374f}},
  {kStrawberryArea, {-1806.7f,   -334.425f, 169.675f},  {-1806.7f,   -334.425f, 169.675f},  {-1806.56f,  -333.851f, 166.691f}},
};
// clang-format on

const GallowsTownRow& TownRow(int32_t town) {
  for (const GallowsTownRow& row : kTowns) {
    if (row.town == town) return row;
  }
  // An unknown hash ends here, before any list is gathered.
  throw std::out_of_range("no gallows in this town");
}

// Keeps table order, which is also the order of the handles from FindTrapdoors: Valentine gets two
// positions, the other towns one each. A town without rows would give an empty list, not an
// exception.
std::vector<Vector3> TrapdoorsOf(int32_t town) {
  std::vector<Vector3> positions;
  for (const TrapdoorRow& row : kTrapdoors) {
    if (row.town == town) positions.push_back(row.position);
  }
  return positions;
}

std::vector<HangingSpot> SpotsOf(int32_t town) {
  std::vector<HangingSpot> spots;
  for (const SpotRow& row : kSpots) {
    if (row.town == town) spots.emplace_back(row.pointA, row.pointB, row.pointC);
  }
  return spots;
}

// The trapdoor of each gallows that is put back by hand, as a constant.
constexpr Vector3 kSaintDenisTrapdoor = {2688.43f, -1113.97f, 51.849f};
// Repeats Strawberry's row of kTrapdoors, as the constant above repeats Saint Denis's. Change both
// copies together, or the trapdoor is looked up at one place and put back at another.
constexpr Vector3 kStrawberryTrapdoor = {-1806.2f, -333.923f, 166.623f};

constexpr float kSaintDenisHeadingBase = 90.0f;
constexpr float kSaintDenisOperatorOffset = 0.7f;

// Angle z of the Strawberry trapdoor, open or shut; opening tilts angle x.
constexpr float kStrawberryTrapdoorAngleZ = 80.0f;
// A quarter turn: 270 degrees is the same as -90.
constexpr float kStrawberryOpenAngleX = 270.0f;

}  // namespace

// Makes a plain Gallows, so use it only for towns without overrides: Saint Denis and Strawberry
// have rows too and would not throw, but need their own classes. The caller cannot delete the
// result, as the destructor is protected.
Gallows* NewTownGallows(int32_t town) {
  const GallowsTownRow& row = TownRow(town);
  return new Gallows(row.town, row.leverPosition, TrapdoorsOf(row.town), row.trapdoorModel,
                     row.trapdoorAnim, row.operatorHeadingBase, row.secondaryHeading,
                     SpotsOf(row.town), row.unarmedPull);
}

// Delegates so that the row is looked up once and every base argument is read from it.
StDanisGallows::StDanisGallows() : StDanisGallows(TownRow(kSaintDenisArea)) {}

StDanisGallows::StDanisGallows(const GallowsTownRow& row)
    : Gallows(row.town, row.leverPosition, TrapdoorsOf(row.town), row.trapdoorModel,
              row.trapdoorAnim, row.operatorHeadingBase, row.secondaryHeading, SpotsOf(row.town),
              row.unarmedPull) {}

// Looks the lever up on each call, so the result follows its present heading. It is not wrapped to
// 0..360: a lever heading of 180 gives 90 - 180 = -90.
float StDanisGallows::GetOperatorHeading() const {
  return kSaintDenisHeadingBase - Invoke<float>(natives::kEntityHeading, FindLever());
}

Vector3 StDanisGallows::GetOperatorPosition() const {
  // The start point is the stored leverPosition; only the direction, scaled by 0.7, comes from the
  // lever object.
  return AddVectors(leverPosition,
                    ScaleVector(RotationDirection(FindLever()), kSaintDenisOperatorOffset));
}

void StDanisGallows::ResetTrapdoor(int32_t trapdoor) const {
  RotateObject(trapdoor, 0.0f, 0.0f, 0.0f);
  PlaceObject(trapdoor, kSaintDenisTrapdoor);
}

StrawberryGallows::StrawberryGallows() : StrawberryGallows(TownRow(kStrawberryArea)) {}

StrawberryGallows::StrawberryGallows(const GallowsTownRow& row)
    : Gallows(row.town, row.leverPosition, TrapdoorsOf(row.town), row.trapdoorModel,
              row.trapdoorAnim, row.operatorHeadingBase, row.secondaryHeading, SpotsOf(row.town),
              row.unarmedPull) {}

void StrawberryGallows::OpenTrapdoor(int32_t trapdoor) const {
  // The call sets all three angles, so z has to be given again; passing 0 would turn the trapdoor
  // about z as well.
  RotateObject(trapdoor, kStrawberryOpenAngleX, 0.0f, kStrawberryTrapdoorAngleZ);
}

void StrawberryGallows::ResetTrapdoor(int32_t trapdoor) const {
  RotateObject(trapdoor, 0.0f, 0.0f, kStrawberryTrapdoorAngleZ);
  PlaceObject(trapdoor, kStrawberryTrapdoor);
}

}  // namespace tamberlo
