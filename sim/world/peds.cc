/*
 * Removes peds without leaving gaps in the list.
 */
#include "sim/world/peds.h"

namespace tamberlo::sim {

void Peds::Remove(int32_t handle) {
  auto it = index_.find(handle);
  if (it == index_.end()) return;
  size_t index = it->second;
  index_.erase(it);
  // The last ped needs no move, and indexing it again would bring back the handle just erased.
  if (index + 1 != peds_.size()) {
    peds_[index] = peds_.back();
    index_[peds_[index].handle] = index;
  }
  peds_.pop_back();
}

}  // namespace tamberlo::sim
