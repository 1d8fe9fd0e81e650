// How the world answers for peds' tasks and animation dictionaries: task
// sequences are opened, filled, closed and performed, and a performing ped
// works through its tasks one game tick at a time.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "host/natives.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/world.h"

namespace tamberlo::sim {
namespace {

constexpr float kWalkSpeed = 1.4f;         // world units per game second at speed 1.0
constexpr double kAnimationSeconds = 2.0;  // how long a ped plays an animation task

}  // namespace

void World::AddAnimDictionary(std::string_view name, int loadTicks) {
  animDictionaries_[JenkinsHash(name)] = {loadTicks, false, 0};
}

void World::AddLoadedAnimDictionary(std::string_view name) {
  animDictionaries_[JenkinsHash(name)] = {0, true, 0};
}

const World::AnimDictionary* World::FindAnimDictionary(const char* name) const {
  if (name == nullptr) return nullptr;
  auto it = animDictionaries_.find(JenkinsHash(name));
  return it == animDictionaries_.end() ? nullptr : &it->second;
}

bool World::AnimDictionaryLoaded(std::string_view name) const {
  auto it = animDictionaries_.find(JenkinsHash(name));
  if (it == animDictionaries_.end()) return false;
  const AnimDictionary& dictionary = it->second;
  return dictionary.requested && dictionary.loadTicks != kNeverLoads &&
         stats_.ticks >= dictionary.readyTick;
}

// Whether a dictionary exists, whether it is loaded, and asking for it.
void World::OnAnimDictionary(NativeCall& call) {
  const char* name = call.TextArg(0);
  if (call.hash == natives::kAnimDictExists) {
    call.ReturnBool(FindAnimDictionary(name) != nullptr);
  } else if (call.hash == natives::kAnimDictLoaded) {
    call.ReturnBool(name != nullptr && AnimDictionaryLoaded(name));
  } else if (name != nullptr) {
    auto it = animDictionaries_.find(JenkinsHash(name));
    if (it == animDictionaries_.end() || it->second.requested) return;
    it->second.requested = true;
    it->second.readyTick = stats_.ticks + static_cast<uint64_t>(std::max(0, it->second.loadTicks));
  }
}

void World::OnOpenSequence(NativeCall& call) {
  auto* id = call.PtrArg<int32_t>(0);
  openSequence_ = nextSequence_++;
  sequences_[openSequence_].clear();
  if (id != nullptr) *id = openSequence_;
}

// A task for ped 0 goes into the open sequence; for a ped, the ped starts it
// at once in place of what it was doing.
void World::OnTask(NativeCall& call) {
  PedTask task;
  if (call.hash == natives::kTaskGoToPoint) {
    task.kind = PedTask::Kind::kGoTo;
    task.target = {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)};
    task.speed = call.FloatArg(4);
    task.heading = call.FloatArg(6);
  } else if (call.hash == natives::kTaskTurnToHeading) {
    task.heading = call.FloatArg(1);
  } else {
    task.kind = PedTask::Kind::kAnimation;
    if (const char* animation = call.TextArg(2)) task.animation = animation;
  }
  int32_t ped = call.IntArg(0);
  if (ped == 0) {
    if (openSequence_ != 0) sequences_[openSequence_].push_back(std::move(task));
    return;
  }
  if (FindPed(ped) == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  std::erase_if(performing_, [ped](const Performance& p) { return p.ped == ped; });
  performing_.push_back({ped, {std::move(task)}, 0, 0});
}

void World::OnPerformSequence(NativeCall& call) {
  int32_t ped = call.IntArg(0);
  auto sequence = sequences_.find(call.IntArg(1));
  if (FindPed(ped) == nullptr || sequence == sequences_.end()) {
    ++stats_.noEntityCalls;
    return;
  }
  std::erase_if(performing_, [ped](const Performance& p) { return p.ped == ped; });
  if (!sequence->second.empty()) performing_.push_back({ped, sequence->second, 0, 0});
}

int32_t World::SequenceProgress(int32_t ped) const {
  for (const Performance& performance : performing_) {
    if (performance.ped == ped) return static_cast<int32_t>(performance.current);
  }
  return -1;
}

void World::OnSequenceProgress(NativeCall& call) {
  if (FindPed(call.IntArg(0)) == nullptr) ++stats_.noEntityCalls;
  call.ReturnInt(SequenceProgress(call.IntArg(0)));
}

void World::AdvanceTasks() {
  std::erase_if(performing_, [this](Performance& p) { return !AdvanceTask(p); });
}

// One tick of a ped's current task; false once the ped has no tasks left.
bool World::AdvanceTask(Performance& performance) {
  Ped* ped = MutablePed(performance.ped);
  if (ped == nullptr) return false;
  const PedTask& task = performance.tasks[performance.current];
  ++performance.ticks;
  bool done = true;
  switch (task.kind) {
    case PedTask::Kind::kGoTo: {
      float dx = task.target.x - ped->position.x, dy = task.target.y - ped->position.y,
            dz = task.target.z - ped->position.z;
      float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
      float step = kWalkSpeed * task.speed * frameSeconds_;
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
      done = performance.ticks >= std::max(1L, std::lround(kAnimationSeconds * options_.fps));
      break;
  }
  if (!done) return true;
  performance.ticks = 0;
  return ++performance.current < performance.tasks.size();
}

}  // namespace tamberlo::sim
