// How a test arranges the world: the player, placed entities, the event
// queue, the two ped tests, the models that load and the next random draws.
#include <cstdint>
#include <utility>

#include "sim/world/jenkins_hash.h"
#include "sim/world/world.h"

namespace tamberlo::sim {
namespace {

// Arranges the state that the world's natives later answer from. Placing an unknown handle creates
// a ped, and the ped tests and wild horses build on that. Models and dictionaries are stored by
// name hash with the tick at which they become ready, while events and random draws wait in
// queues.
constexpr uint32_t kPedCreatedType = JenkinsHash("EVENT_PED_CREATED");

}  // namespace

void World::SetPlayer(int32_t ped, Vector3 position) {
  player_ = ped;
  Place(ped, position);
}

void World::Place(int32_t entity, Vector3 position) {
  if (Ped* ped = MutablePed(entity)) {
    ped->position = position;
    return;
  }
  for (WorldObject& object : objects_) {
    if (object.handle == entity) {
      object.position = position;
      return;
    }
  }
  // An unknown handle becomes a person with model 0. Its facing is fixed, so the forward native
  // returns the stored vector.
  Ped& ped = InsertPed(entity, PedKind::kPerson, 0, position);
  ped.facesFixed = true;
}

Vector3 World::PositionOf(int32_t entity) const {
  if (const Ped* ped = FindPed(entity)) return ped->position;
  for (const WorldObject& object : objects_) {
    if (object.handle == entity) return object.position;
  }
  // An unknown entity reads as the origin, the same as one standing there.
  return {0.0f, 0.0f, 0.0f};
}

void World::SetDirection(int32_t entity, Vector3 direction) {
  if (FindPed(entity) == nullptr) Place(entity, {0.0f, 0.0f, 0.0f});
  Ped* ped = MutablePed(entity);
  ped->facesFixed = true;
  ped->facing = direction;
}

void World::AddEvent(QueuedEvent event) {
  queue_.push_back(event);
}

void World::AddEventAtTick(uint64_t tick, QueuedEvent event) {
  scheduled_.emplace(tick, event);
}

QueuedEvent World::PedCreated(int32_t ped) {
  return {kPedCreatedType, ped};
}

QueuedEvent World::PedCreatedWithoutData() {
  return {kPedCreatedType, 0, false};
}

// In the game a ped's kind decides its wild test; the horse test belongs to
// its model value.
void World::SetPedTests(int32_t ped, uint32_t value, bool valuePasses, bool pedPasses) {
  if (FindPed(ped) == nullptr) Place(ped, {0.0f, 0.0f, 0.0f});
  Ped* found = MutablePed(ped);
  found->model = value;
  if (pedPasses) {
    found->kind = valuePasses ? PedKind::kWildHorse : PedKind::kAnimal;
  } else {
    found->kind = valuePasses ? PedKind::kDomesticHorse : PedKind::kPerson;
  }
  // The result is kept per model value, so the last call for a value decides for every ped that
  // shares it.
  horseTests_[value] = valuePasses;
}

void World::AddWildHorse(int32_t ped, Vector3 position) {
  Place(ped, position);
  SetPedTests(ped, 4, true, true);
}

void World::AddModel(std::string_view name, int loadTicks) {
  uint32_t hash = JenkinsHash(name);
  names_.try_emplace(hash, name);
  addedModels_[hash] = loadTicks;
  if (loadTicks == 0) {
    // Zero ticks makes the model ready now, without a request.
    modelReadyTick_[hash] = stats_.ticks;
  } else {
    // Dropping an old ready tick makes the next request schedule afresh: 5 ticks asked for at tick
    // 20 gives 25.
    modelReadyTick_.erase(hash);
  }
}

void World::PreloadTextureDictionary(std::string_view name) {
  // Every tick is at or past 0, so the dictionary counts as loaded at once.
  dictionaryReadyTick_[JenkinsHash(name)] = 0;
}

void World::NeverLoadTextureDictionary(std::string_view name) {
  // The entry also stops a later request from scheduling a load.
  dictionaryReadyTick_[JenkinsHash(name)] = UINT64_MAX;
}

void World::QueueRandomInts(std::initializer_list<int32_t> draws) {
  randomInts_.insert(randomInts_.end(), draws);
}

void World::QueueRandomFloats(std::initializer_list<float> draws) {
  randomFloats_.insert(randomFloats_.end(), draws);
}

}  // namespace tamberlo::sim
