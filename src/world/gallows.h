// Gallows: a public-hanging gallows of a town, where its lever and trapdoors
// stand and how they move.
//
// The object holds no game handles: each operation asks the game again for
// the lever and trapdoor objects it needs and passes the handles on as the
// host returns them, found or not. Operations that send a ped somewhere or
// animate an object may wait, always with scriptWait. Instances are made once
// and never destroyed, so no destructor is virtual and none is public.
#pragma once

#include <cstdint>
#include <vector>

#include "host/vector3.h"

namespace tamberlo {

// The dictionary of every gallows animation.
inline constexpr const char* kGallowsAnimDictionary = "script_re@public_hanging@lever";
// The model of every gallows lever.
inline constexpr uint32_t kGallowsLeverModel = 0xA43D9FE4;

// A place on a trapdoor: three points and the ped standing there (0: none).
struct HangingSpot {
  HangingSpot(const Vector3& a, const Vector3& b, const Vector3& c)
      : pointB(b), pointA(a), pointC(c) {}

  Vector3 pointB;
  Vector3 pointA;
  Vector3 pointC;
  int32_t occupant = 0;
};

class Gallows {
 public:
  Gallows(int32_t townHash, const Vector3& leverPosition, std::vector<Vector3> trapdoorPositions,
          uint32_t trapdoorModel, const char* trapdoorAnim, float operatorHeadingBase,
          float secondaryHeading, std::vector<HangingSpot> hangingSpots, int32_t unarmedPull);

  // The heading, in degrees, of the ped that works the lever.
  virtual float GetOperatorHeading() const;
  // Where the ped that works the lever stands.
  virtual Vector3 GetOperatorPosition() const;
  // One handle per trapdoor position, in their order; 0 where none was found.
  virtual std::vector<int32_t> FindTrapdoors() const;
  // The lever object near leverPosition.
  virtual int32_t FindLever() const;
  virtual void OpenTrapdoor(int32_t trapdoor) const;
  virtual void PlayLeverAnim(int32_t lever) const;
  // The ped turns to the operator heading and pulls; returns at once, while
  // the ped is still at it.
  virtual void PullLever(int32_t ped) const;
  virtual void StopLeverAnim(int32_t lever) const;
  // Puts an opened trapdoor back.
  virtual void ResetTrapdoor(int32_t trapdoor) const;
  virtual const char* GetLeverAnimName() const;
  virtual const char* GetPullAnimName() const;
  virtual uint32_t GetTrapdoorModel() const;
  // Sends the ped to the operator position and returns when it has got there,
  // or, when its walk never ends, after kWalkToLeverPollLimit polls.
  virtual void WalkToLever(int32_t ped) const;

  // WalkToLever polls the ped's progress every 100 ms after a first wait of
  // 500 ms; this many polls (a minute) bound the walk.
  static constexpr int kWalkToLeverPollLimit = 600;

  int32_t townHash;
  Vector3 leverPosition;
  std::vector<Vector3> trapdoorPositions;
  uint32_t trapdoorModel;
  const char* trapdoorAnim;  // a program constant, not owned
  int32_t unarmedPull;       // non-zero: the unarmed pull animation
  float operatorHeadingBase;
  std::vector<HangingSpot> hangingSpots;
  float secondaryHeading;

 protected:
  ~Gallows() = default;

  // `kSetEntityRotation`: the object's rotation in degrees, order 2.
  static void RotateObject(int32_t object, float x, float y, float z);
  // `kSetEntityCoords`: the object placed at the point.
  static void PlaceObject(int32_t object, const Vector3& point);
};

}  // namespace tamberlo
