// Objects: searches for them, the animations they play, and scenario points
// made on them or free.
#include "host/natives.h"
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {
namespace {

// The game fills the low half of the result slot; the high half keeps what
// was there.
void ReturnPointResult(const Answering& a, NativeCall& call, int32_t value) {
  call.Return64(static_cast<uint64_t>(a.state.objects.staleHighHalf) << 32 |
                static_cast<uint32_t>(value));
}

// The object an entity animation is played on or stopped on, with the
// animation's and the dictionary's names; nullptr when any is missing.
WorldObject* AnimatedObject(Answering& a, NativeCall& call) {
  WorldObject* object = a.state.objects.Find(call.IntArg(0));
  if (object == nullptr && a.state.FindPed(call.IntArg(0)) == nullptr) a.record.NoEntity();
  if (call.TextArg(1) == nullptr || call.TextArg(2) == nullptr) return nullptr;
  return object;
}

// On an object: (object, scenario, offset x, y, z, heading, 0, -1, 1); free:
// (scenario, x, y, z, heading, type, -1, 1).
void CreatePoint(Answering& a, NativeCall& call, bool onObject) {
  ScenarioPoint point;
  size_t first = onObject ? 1 : 0;
  point.scenario = call.UIntArg(first);
  Vector3 at{call.FloatArg(first + 1), call.FloatArg(first + 2), call.FloatArg(first + 3)};
  point.heading = call.FloatArg(first + 4);
  if (onObject) {
    const WorldObject* object = a.state.FindObject(call.IntArg(0));
    if (object == nullptr) {
      a.record.NoEntity();
      ReturnPointResult(a, call, 0);
      return;
    }
    point.object = object->handle;
    at = {object->position.x + at.x, object->position.y + at.y, object->position.z + at.z};
  }
  point.position = at;
  point.handle = a.state.NewHandle();
  a.state.objects.AddPoint(point);
  ReturnPointResult(a, call, point.handle);
}

}  // namespace

// (x, y, z, radius, model, ...): the nearest object of the model within the
// radius, 0 when none.
void FindObject(Answering& a, NativeCall& call) {
  ObjectSearch search;
  search.position = {call.FloatArg(0), call.FloatArg(1), call.FloatArg(2)};
  search.radius = call.FloatArg(3);
  search.model = call.UIntArg(4);
  const Objects& objects = a.state.objects;
  bool missing = objects.Missing(search.model);
  float best = search.radius * search.radius;
  for (const WorldObject& object : objects.All()) {
    if (missing || object.model != search.model) continue;
    float dx = object.position.x - search.position.x, dy = object.position.y - search.position.y,
          dz = object.position.z - search.position.z;
    float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 <= best) {
      best = d2;
      search.found = object.handle;
    }
  }
  if (search.found == 0 && objects.searchesFind && !missing)
    search.found = a.state.PlaceObject(search.model, search.position);
  a.record.Searched(search);
  call.ReturnInt(search.found);
}

// An object plays an animation of a loaded dictionary; of one that is not
// loaded the game plays nothing.
void PlayEntityAnim(Answering& a, NativeCall& call) {
  WorldObject* object = AnimatedObject(a, call);
  if (object == nullptr || !a.state.AnimDictionaryLoaded(call.TextArg(2))) return;
  object->animation = call.TextArg(1);
  object->dictionary = call.TextArg(2);
}

void StopEntityAnim(Answering& a, NativeCall& call) {
  WorldObject* object = AnimatedObject(a, call);
  if (object == nullptr || object->animation != call.TextArg(1) ||
      object->dictionary != call.TextArg(2))
    return;
  object->animation.clear();
  object->dictionary.clear();
}

void CreatePointOnObject(Answering& a, NativeCall& call) {
  CreatePoint(a, call, true);
}

void CreatePointAt(Answering& a, NativeCall& call) {
  CreatePoint(a, call, false);
}

// Setting a point's position or heading, asking whether it exists, removing it.
void Point(Answering& a, NativeCall& call) {
  ScenarioPoint* point = a.state.objects.FindPoint(call.IntArg(0));
  bool exists = point != nullptr && point->exists;
  if (call.hash == natives::kPointExists) {
    ReturnPointResult(a, call, exists ? 1 : 0);
    return;
  }
  if (!exists) {
    a.record.NoEntity();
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

}  // namespace tamberlo::sim::answers
