// Town: what the catalog knows of one town: its area, extent, gang, hideouts
// and lists of positions in and around it. Texts are program constants and
// the hideouts belong to the hideout registry; a town copies neither.
#pragma once

#include <vector>

#include "host/vector3.h"
#include "world/area_hash.h"
#include "world/hideouts.h"

namespace tamberlo {

struct HeadedPoint {
  Vector3 position;
  float heading;  // degrees
};

struct FlaggedPoint {
  Vector3 position;
  bool flag;
};

class Town {
 public:
  // Takes over `hideouts`; every other list starts empty and the gang unnamed.
  Town(AreaHash area, const char* name, PlaceList hideouts);

  void SetCentre(const Vector3& at) { centre = at; }
  void SetRadius(float extent) { radius = extent; }
  void SetGangName(const char* gang) { gangName = gang; }
  void AddGangModel(const char* model) { gangModels.push_back(model); }

  void AddHeadedPointA(const Vector3& at, float heading) { headedPointsA.push_back({at, heading}); }
  void AddHeadedPointB(const Vector3& at, float heading) { headedPointsB.push_back({at, heading}); }
  void AddHeadedPointC(const HeadedPoint& point) { headedPointsC.push_back(point); }
  // Appends to pointsA and then the same point to pointsE.
  void AddPointAAndE(const Vector3& at);
  void AddPointB(const Vector3& at) { pointsB.push_back(at); }
  void AddPointC(const Vector3& at) { pointsC.push_back(at); }
  void AddPointD(const Vector3& at) { pointsD.push_back(at); }
  void AddPointE(const Vector3& at) { pointsE.push_back(at); }
  void AddFlaggedPoint(const Vector3& at, bool flag) { flaggedPoints.push_back({at, flag}); }

  AreaHash area;
  Vector3 centre = {0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
  const char* name;
  const char* gangName = nullptr;
  std::vector<HeadedPoint> headedPointsA;
  std::vector<Vector3> pointsA;
  std::vector<Vector3> pointsB;
  std::vector<Vector3> pointsC;
  std::vector<HeadedPoint> headedPointsB;
  std::vector<Vector3> pointsD;
  std::vector<Vector3> pointsE;
  std::vector<const char*> gangModels;
  PlaceList hideouts;
  std::vector<FlaggedPoint> flaggedPoints;
  std::vector<HeadedPoint> headedPointsC;
};

}  // namespace tamberlo
