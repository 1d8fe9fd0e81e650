/*
 * Runs the main loop's pass over the registered objects, dropping finished ones.
 */
#include "core/active_objects.h"

#include <cstddef>

namespace tamberlo {

std::vector<ActiveObject*> ActiveObjects;

void RunActiveObjects() {
  // An index stays usable if Update appends to the vector, which could invalidate iterators.
  size_t i = 0;
  while (i < ActiveObjects.size()) {
    ActiveObject* object = ActiveObjects[i];
    if (!object->ShouldUpdate()) {
      ++i;
      continue;
    }
    object->Update();
    if (object->IsFinished()) {
      ActiveObjects.erase(ActiveObjects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace tamberlo
