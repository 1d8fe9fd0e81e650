/*
 * Records task sequences by id and moves the peds performing them forward once a tick. Starting a
 * task or sequence replaces what the ped performed before, so a ped has at most one performance.
 * Each performance holds its own copy of its tasks and is dropped when they run out or its ped is
 * gone.
 */
#include "sim/world/ped_tasks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tamberlo::sim {
namespace {

constexpr float kWalkSpeed = 1.4f;         // world units per game second at speed 1.0
constexpr double kAnimationSeconds = 2.0;  // how long a ped plays an animation task

}  // namespace

int32_t PedTasks::OpenSequence() {
  open_ = nextSequence++;
  sequences_[open_].clear();
  return open_;
}

void PedTasks::AddToSequence(PedTask task) {
  if (open_ != 0) sequences_[open_].push_back(std::move(task));
}

void PedTasks::Start(int32_t ped, PedTask task) {
  std::erase_if(performing_, [ped](const Performance& p) { return p.ped == ped; });
  performing_.push_back({ped, {std::move(task)}, 0, 0});
}

bool PedTasks::Perform(int32_t ped, int32_t id) {
  auto sequence = sequences_.find(id);
  if (sequence == sequences_.end()) return false;
  std::erase_if(performing_, [ped](const Performance& p) { return p.ped == ped; });
  // An empty sequence still succeeds but leaves the ped idle: AdvanceOne reads the current task
  // unchecked, so a performance must hold at least one.
  if (!sequence->second.empty()) performing_.push_back({ped, sequence->second, 0, 0});
  return true;
}

int32_t PedTasks::Progress(int32_t ped) const {
  for (const Performance& performance : performing_) {
    if (performance.ped == ped) return static_cast<int32_t>(performance.current);
  }
  return -1;
}

void PedTasks::AdvanceAll(Peds& peds, float frameSeconds, double fps) {
  std::erase_if(performing_,
                [&](Performance& p) { return !AdvanceOne(p, peds, frameSeconds, fps); });
}

// One tick of a ped's current task; false once the ped has no tasks left.
bool PedTasks::AdvanceOne(Performance& performance, Peds& peds, float frameSeconds, double fps) {
  Ped* ped = peds.Find(performance.ped);
  if (ped == nullptr) return false;
  const PedTask& task = performance.tasks[performance.current];
  ++performance.ticks;
  bool done = true;
  switch (task.kind) {
    case PedTask::Kind::kGoTo: {
      float dx = task.target.x - ped->position.x, dy = task.target.y - ped->position.y,
            dz = task.target.z - ped->position.z;
      float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
      float step = kWalkSpeed * task.speed * frameSeconds;
      // At speed 1.0 and a one-second frame the step is 1.4: a ped 1.0 away lands exactly on the
      // target, one 2.8 away covers half. A ped already there is done too, which avoids dividing
      // by a zero distance.
      done = distance <= step;
      if (done) {
        ped->position = task.target;
        ped->heading = task.heading;
      } else {
        float f = step / distance;
        ped->position = {ped->position.x + dx * f, ped->position.y + dy * f,
                         ped->position.z + dz * f};
      }
      break;
    }
    case PedTask::Kind::kTurn:
      ped->heading = task.heading;
      break;
    case PedTask::Kind::kAnimation:
      // At 60 ticks a second this is 120 ticks; the minimum of one covers rates so low that the
      // product rounds to zero.
      done = performance.ticks >= std::max(1L, std::lround(kAnimationSeconds * fps));
      break;
  }
  if (!done) return true;
  // The next task counts its own ticks from zero.
  performance.ticks = 0;
  return ++performance.current < performance.tasks.size();
}

}  // namespace tamberlo::sim
