/*
 * Keeps the tick at which each asset becomes ready and compares it with the caller's `now`, so
 * loading needs no work per tick. A model or texture dictionary with no ready tick counts as not
 * loaded. Animation dictionaries must be added first and carry a flag that tells whether they were
 * requested.
 */
#include "sim/world/streaming.h"

#include <algorithm>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

constexpr int kTextureDictionaryLoadTicks = 3;

}  // namespace

bool Streaming::KnownModel(uint32_t model) const {
  return addedModels_.count(model) != 0 ||
         (options_.gameModels && catalog_->Find(model) != nullptr);
}

bool Streaming::IsHorseModel(uint32_t model) const {
  if (!horseTests_.empty()) {  // only a scripted world has any
    auto it = horseTests_.find(model);
    if (it != horseTests_.end()) return it->second;
  }
  const ModelInfo* info = options_.gameModels ? catalog_->Find(model) : nullptr;
  return info != nullptr && info->kind == ModelKind::kHorse;
}

void Streaming::AddModel(uint32_t model, int loadTicks, uint64_t now) {
  addedModels_[model] = loadTicks;
  if (loadTicks == 0) {
    modelReadyTick_[model] = now;
  } else {
    modelReadyTick_.erase(model);
  }
}

void Streaming::RequestModel(uint32_t model, uint64_t now, WorldRandom& random) {
  if (!KnownModel(model)) return;
  if (loadFault_ != 0) {
    // Each request under the fault restarts the wait: with a fault of 5, asking at ticks 10 and 12
    // makes the model ready at 17, not 15.
    modelReadyTick_[model] =
        loadFault_ == kNeverLoads ? UINT64_MAX : now + static_cast<uint64_t>(loadFault_);
    heldBack_[model] = true;
    return;
  }
  // Once the fault has ended, the tick it set is forgotten, or the check below would take the
  // model as already asked for and keep the delay.
  if (!heldBack_.empty() && heldBack_.erase(model) != 0) modelReadyTick_.erase(model);
  if (modelReadyTick_.find(model) != modelReadyTick_.end()) return;
  auto added = addedModels_.find(model);
  // Range excludes its upper end, hence the + 1: limits of 2 and 6 draw 2 to 6 ticks.
  int ticks = added != addedModels_.end()
                  ? added->second
                  : random.Range(options_.modelLoadTicksMin, options_.modelLoadTicksMax + 1);
  modelReadyTick_[model] = now + static_cast<uint64_t>(ticks);
}

void Streaming::RequestTextureDictionary(uint32_t name, uint64_t now) {
  // An existing entry stays as it is, so asking again does not postpone the load, and preloaded or
  // never-loading names keep their ticks. A first request at tick 10 gives 13.
  textureReadyTick_.try_emplace(name, now + kTextureDictionaryLoadTicks);
}

bool Streaming::TextureDictionaryLoaded(uint32_t name, uint64_t now) const {
  auto it = textureReadyTick_.find(name);
  return it != textureReadyTick_.end() && now >= it->second;
}

void Streaming::AddAnimDictionary(std::string_view name, int loadTicks) {
  animDictionaries_[JenkinsHash(name)] = {loadTicks, false, 0};
}

void Streaming::AddLoadedAnimDictionary(std::string_view name) {
  animDictionaries_[JenkinsHash(name)] = {0, true, 0};
}

bool Streaming::AnimDictionaryExists(std::string_view name) const {
  return animDictionaries_.count(JenkinsHash(name)) != 0;
}

bool Streaming::AnimDictionaryLoaded(std::string_view name, uint64_t now) const {
  auto it = animDictionaries_.find(JenkinsHash(name));
  if (it == animDictionaries_.end()) return false;
  const AnimDictionary& dictionary = it->second;
  // The kNeverLoads test is needed because a request clamps that negative value to zero ticks,
  // which alone would make the dictionary ready at once.
  return dictionary.requested && dictionary.loadTicks != kNeverLoads && now >= dictionary.readyTick;
}

void Streaming::RequestAnimDictionary(std::string_view name, uint64_t now) {
  auto it = animDictionaries_.find(JenkinsHash(name));
  if (it == animDictionaries_.end() || it->second.requested) return;
  it->second.requested = true;
  it->second.readyTick = now + static_cast<uint64_t>(std::max(0, it->second.loadTicks));
}

}  // namespace tamberlo::sim
