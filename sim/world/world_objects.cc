// How the world answers for its objects: their heading, rotation and place,
// the animations they play, and the scenario points made on them or free.
#include <cmath>
#include <utility>

#include "host/natives.h"
#include "sim/world/world.h"

namespace tamberlo::sim {
namespace {

// A heading in [0, 360), as the game reports one.
float Heading(float degrees) {
  float heading = std::fmod(degrees, 360.0f);
  return heading < 0.0f ? heading + 360.0f : heading;
}

}  // namespace

const WorldObject* World::FindObject(int32_t handle) const {
  for (const WorldObject& object : objects_) {
    if (object.handle == handle) return &object;
  }
  return nullptr;
}

WorldObject* World::MutableObject(int32_t handle) {
  return const_cast<WorldObject*>(std::as_const(*this).FindObject(handle));
}

void World::SetRotation(int32_t entity, Vector3 degrees) {
  if (Ped* ped = MutablePed(entity)) {
    ped->heading = Heading(degrees.z);
  } else if (WorldObject* object = MutableObject(entity)) {
    object->rotation = degrees;
    object->heading = Heading(degrees.z);
  } else {
    ++stats_.noEntityCalls;
  }
}

void World::SetHeading(int32_t entity, float degrees) {
  if (Ped* ped = MutablePed(entity)) {
    ped->heading = Heading(degrees);
  } else if (WorldObject* object = MutableObject(entity)) {
    object->heading = Heading(degrees);
  }
}

void World::OnEntityHeading(NativeCall& call) {
  if (const Ped* ped = FindPed(call.IntArg(0))) {
    call.ReturnFloat(ped->heading);
  } else if (const WorldObject* object = FindObject(call.IntArg(0))) {
    call.ReturnFloat(object->heading);
  } else {
    ++stats_.noEntityCalls;
  }
}

void World::OnSetRotation(NativeCall& call) {
  SetRotation(call.IntArg(0), {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)});
}

void World::OnSetCoords(NativeCall& call) {
  int32_t entity = call.IntArg(0);
  if (FindPed(entity) == nullptr && FindObject(entity) == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  Place(entity, {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)});
}

// The object an entity animation is played on or stopped on, with the
// animation's and the dictionary's names; nullptr when any is missing.
WorldObject* World::AnimatedObject(NativeCall& call) {
  WorldObject* object = MutableObject(call.IntArg(0));
  if (object == nullptr && FindPed(call.IntArg(0)) == nullptr) ++stats_.noEntityCalls;
  if (call.TextArg(1) == nullptr || call.TextArg(2) == nullptr) return nullptr;
  return object;
}

// An object plays an animation of a loaded dictionary; of one that is not
// loaded the game plays nothing.
void World::OnPlayEntityAnim(NativeCall& call) {
  WorldObject* object = AnimatedObject(call);
  if (object == nullptr || !AnimDictionaryLoaded(call.TextArg(2))) return;
  object->animation = call.TextArg(1);
  object->dictionary = call.TextArg(2);
}

void World::OnStopEntityAnim(NativeCall& call) {
  WorldObject* object = AnimatedObject(call);
  if (object == nullptr || object->animation != call.TextArg(1) ||
      object->dictionary != call.TextArg(2))
    return;
  object->animation.clear();
  object->dictionary.clear();
}

ScenarioPoint* World::MutablePoint(int32_t handle) {
  for (ScenarioPoint& point : scenarioPoints_) {
    if (point.handle == handle) return &point;
  }
  return nullptr;
}

void World::DropScenarioPoint(int32_t point) {
  if (ScenarioPoint* found = MutablePoint(point)) found->exists = false;
}

// The game fills the low half of the result slot; the high half keeps what
// was there.
void World::ReturnPointResult(NativeCall& call, int32_t value) const {
  call.Return64(static_cast<uint64_t>(staleHighHalf_) << 32 | static_cast<uint32_t>(value));
}

// On an object: (object, scenario, offset x, y, z, heading, 0, -1, 1); free:
// (scenario, x, y, z, heading, type, -1, 1).
void World::OnCreatePoint(NativeCall& call, bool onObject) {
  ScenarioPoint point;
  size_t first = onObject ? 1 : 0;
  point.scenario = call.UIntArg(first);
  Vector3 at{call.FloatArg(first + 1), call.FloatArg(first + 2), call.FloatArg(first + 3)};
  point.heading = call.FloatArg(first + 4);
  if (onObject) {
    const WorldObject* object = FindObject(call.IntArg(0));
    if (object == nullptr) {
      ++stats_.noEntityCalls;
      ReturnPointResult(call, 0);
      return;
    }
    point.object = object->handle;
    at = {object->position.x + at.x, object->position.y + at.y, object->position.z + at.z};
  }
  point.position = at;
  point.handle = nextHandle_++;
  scenarioPoints_.push_back(point);
  ReturnPointResult(call, point.handle);
}

// Setting a point's position or heading, asking whether it exists, removing it.
void World::OnPoint(NativeCall& call) {
  ScenarioPoint* point = MutablePoint(call.IntArg(0));
  bool exists = point != nullptr && point->exists;
  if (call.hash == natives::kPointExists) {
    ReturnPointResult(call, exists ? 1 : 0);
    return;
  }
  if (!exists) {
    ++stats_.noEntityCalls;
    return;
  }
  if (call.hash == natives::kSetPointPosition) {
    point->position = {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)};
  } else if (call.hash == natives::kSetPointHeading) {
    point->heading = call.FloatArg(1);
  } else if (call.hash == natives::kRemovePoint) {
    point->exists = false;
  }
}

}  // namespace tamberlo::sim
