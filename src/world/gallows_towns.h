// The gallows of the five towns that have one, and the two that work their
// own way: Saint Denis (operator facing and standing the other way round,
// trapdoor put back in place by hand) and Strawberry (trapdoor turned rather
// than animated). Each town's data is fixed here; the constructors take none.
#pragma once

#include <cstdint>

#include "world/gallows.h"

namespace tamberlo {

// Area hashes of the towns with gallows (the game's hash of the town's name).
inline constexpr int32_t kValentineArea = static_cast<int32_t>(0x1B6880B3u);
inline constexpr int32_t kBlackwaterArea = static_cast<int32_t>(0x3EC4B1F5u);
inline constexpr int32_t kSaintDenisArea = static_cast<int32_t>(0xD25EC74Fu);
inline constexpr int32_t kRhodesArea = static_cast<int32_t>(0x79FF6291u);
inline constexpr int32_t kStrawberryArea = static_cast<int32_t>(0x197DEE02u);

struct GallowsTownRow;

// A new gallows of the common kind with the data of the town (Valentine,
// Blackwater or Rhodes). Throws std::out_of_range for a town without gallows.
Gallows* NewTownGallows(int32_t town);

class StDanisGallows : public Gallows {
 public:
  StDanisGallows();

  // 90 degrees minus the lever's heading, whatever the stored base.
  float GetOperatorHeading() const override;
  // In front of the lever rather than behind it.
  Vector3 GetOperatorPosition() const override;
  // Straightens the trapdoor and puts it back at its place.
  void ResetTrapdoor(int32_t trapdoor) const override;

 protected:
  ~StDanisGallows() = default;

 private:
  explicit StDanisGallows(const GallowsTownRow& row);
};

class StrawberryGallows : public Gallows {
 public:
  StrawberryGallows();

  // Tilts the trapdoor down (angle x 270) rather than animating it.
  void OpenTrapdoor(int32_t trapdoor) const override;
  // Tilts the trapdoor back level and puts it back at its place.
  void ResetTrapdoor(int32_t trapdoor) const override;

 protected:
  ~StrawberryGallows() = default;

 private:
  explicit StrawberryGallows(const GallowsTownRow& row);
};

}  // namespace tamberlo
