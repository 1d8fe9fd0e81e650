// PedTasks: the task sequences of the game and the peds performing tasks.
// Sequences are opened, filled, closed and performed; a performing ped works
// through its tasks one game tick at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/vector3.h"
#include "sim/world/peds.h"

namespace tamberlo::sim {

// One task of a ped: walk to a point (and face the heading there), turn to a
// heading, or play an animation for a while.
struct PedTask {
  enum class Kind : uint8_t { kGoTo, kTurn, kAnimation };
  Kind kind = Kind::kTurn;
  Vector3 target{0.0f, 0.0f, 0.0f};
  float speed = 1.0f;
  float heading = 0.0f;
  std::string animation;
};

class PedTasks {
 public:
  // Opens a new sequence and gives its id.
  int32_t OpenSequence();
  void CloseSequence(int32_t id) {
    if (open_ == id) open_ = 0;
  }
  // Adds a task to the open sequence, if one is open.
  void AddToSequence(PedTask task);
  // The ped starts `task` at once in place of what it was doing.
  void Start(int32_t ped, PedTask task);
  // The ped performs sequence `id`; false when there is no such sequence.
  bool Perform(int32_t ped, int32_t id);
  // The ped's place in the sequence it performs, -1 when it performs none.
  int32_t Progress(int32_t ped) const;
  // One tick of every performing ped's current task.
  void Advance(Peds& peds, float frameSeconds, double fps) {
    if (!performing_.empty()) AdvanceAll(peds, frameSeconds, fps);
  }

  // The id the next sequence receives.
  int32_t nextSequence = 1;

 private:
  // A ped working through its tasks, the current one `ticks` ticks old.
  struct Performance {
    int32_t ped = 0;
    std::vector<PedTask> tasks;
    size_t current = 0;
    int ticks = 0;
  };
  void AdvanceAll(Peds& peds, float frameSeconds, double fps);
  bool AdvanceOne(Performance& performance, Peds& peds, float frameSeconds, double fps);

  std::unordered_map<int32_t, std::vector<PedTask>> sequences_;
  int32_t open_ = 0;
  std::vector<Performance> performing_;  // empty unless some ped has tasks
};

}  // namespace tamberlo::sim
