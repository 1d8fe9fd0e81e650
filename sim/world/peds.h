// Peds: the peds of the game by handle. A container only: the game state
// decides who is made, moved and removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/vector3.h"

namespace tamberlo::sim {

enum class PedKind : uint8_t {
  kPlayer,
  kWildHorse,
  kDomesticHorse,
  kRiddenHorse,
  kPerson,
  kAnimal,
  kScripted
};

struct Ped {
  int32_t handle = 0;
  PedKind kind = PedKind::kPerson;
  uint32_t model = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  bool facesFixed = false;  // set by a test: `facing` instead of the heading's direction
  Vector3 facing{0.0f, 0.0f, 0.0f};
  uint64_t createdTick = 0;
  int32_t sighting = -1;  // index into GameState::WildHorses() for a wild horse
  bool released = false;  // handed back to the game by its script
  bool configFlag130 = false, outfit = false, keepTasks = false;  // set up by its script
};

class Peds {
 public:
  const Ped* Find(int32_t handle) const {
    auto it = index_.find(handle);
    return it == index_.end() ? nullptr : &peds_[it->second];
  }
  Ped* Find(int32_t handle) {
    auto it = index_.find(handle);
    return it == index_.end() ? nullptr : &peds_[it->second];
  }
  bool Has(int32_t handle) const { return index_.count(handle) != 0; }
  Ped& Insert(const Ped& ped) {
    index_[ped.handle] = peds_.size();
    peds_.push_back(ped);
    return peds_.back();
  }
  // Removes the ped; the last one takes its slot.
  void Remove(int32_t handle);
  const std::vector<Ped>& All() const { return peds_; }
  size_t Count() const { return peds_.size(); }

 private:
  std::vector<Ped> peds_;
  std::unordered_map<int32_t, size_t> index_;
};

}  // namespace tamberlo::sim
