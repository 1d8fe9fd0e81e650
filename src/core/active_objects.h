// ActiveObjects: objects that take one step per pass of the main loop.
//
// The list holds pointers only; it neither creates nor destroys its elements.
#pragma once

#include <vector>

namespace tamberlo {

class ActiveObject {
 public:
  virtual void Update() = 0;
  virtual bool ShouldUpdate() = 0;

  bool IsFinished() const { return finished; }

 protected:
  ~ActiveObject() = default;

  bool finished = false;
};

extern std::vector<ActiveObject*> ActiveObjects;

// One pass over ActiveObjects: each element whose ShouldUpdate is true is
// updated, and removed when it has finished; the element that moves up into
// its place is looked at in the same pass.
void RunActiveObjects();

}  // namespace tamberlo
