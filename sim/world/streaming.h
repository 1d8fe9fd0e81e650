// Streaming: what the game loads when asked: ped models, texture dictionaries
// and animation dictionaries, each ready a few ticks after it is first asked
// for, and the horse test of a model value. Ticks are the game state's.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "sim/world/model_catalog.h"
#include "sim/world/random.h"

namespace tamberlo::sim {

struct StreamingOptions {
  bool gameModels = true;     // the game's catalog streams in and passes the horse test
  int modelLoadTicksMin = 2;  // a catalog model streams in after this many ticks...
  int modelLoadTicksMax = 6;  // ...up to this many
};

class Streaming {
 public:
  explicit Streaming(StreamingOptions options) : options_(options) {}

  const ModelCatalog& Catalog() const { return *catalog_; }
  // A model the game has: a test's, or one of the catalog's.
  bool KnownModel(uint32_t model) const;
  // The horse test of a model value: a test's answer, or else the catalog's.
  bool IsHorseModel(uint32_t model) const;
  void SetHorseTest(uint32_t model, bool passes) { horseTests_[model] = passes; }
  // A test's model, loaded `loadTicks` ticks after it is first asked for (0:
  // already loaded).
  void AddModel(uint32_t model, int loadTicks, uint64_t now);
  // Asks for a model: a known one not asked for before is ready after its
  // load ticks (a catalog model's drawn from `random`).
  void RequestModel(uint32_t model, uint64_t now, WorldRandom& random);
  // A streaming fault: while set, every model asked for (loaded before or
  // not) is ready only `ticks` ticks later, or never (kNeverLoads); 0 ends
  // it, and a model it held back loads as usual when asked for again.
  void SetLoadFault(int ticks) { loadFault_ = ticks; }
  bool ModelLoaded(uint32_t model, uint64_t now) const {
    auto it = modelReadyTick_.find(model);
    return it != modelReadyTick_.end() && now >= it->second;
  }

  // Texture dictionaries, by the hash of their names: any loads a few ticks
  // after it is first asked for, unless preloaded or set never to load.
  void RequestTextureDictionary(uint32_t name, uint64_t now);
  bool TextureDictionaryLoaded(uint32_t name, uint64_t now) const;
  void PreloadTextureDictionary(uint32_t name) { textureReadyTick_[name] = 0; }
  void NeverLoadTextureDictionary(uint32_t name) { textureReadyTick_[name] = UINT64_MAX; }

  // Animation dictionaries the game has, loaded `loadTicks` ticks after they
  // are first asked for (0: in the same tick; kNeverLoads: never), or loaded
  // from the start. Dictionaries not added do not exist.
  static constexpr int kNeverLoads = -1;
  void AddAnimDictionary(std::string_view name, int loadTicks);
  void AddLoadedAnimDictionary(std::string_view name);
  bool AnimDictionaryExists(std::string_view name) const;
  bool AnimDictionaryLoaded(std::string_view name, uint64_t now) const;
  void RequestAnimDictionary(std::string_view name, uint64_t now);

 private:
  struct AnimDictionary {
    int loadTicks = 0;
    bool requested = false;
    uint64_t readyTick = 0;
  };

  StreamingOptions options_;
  const ModelCatalog* catalog_ = &ModelCatalog::OfTheGame();
  std::unordered_map<uint32_t, uint64_t> modelReadyTick_;  // known models asked for
  std::unordered_map<uint32_t, int> addedModels_;          // a test's models: their load ticks
  std::unordered_map<uint32_t, bool> heldBack_;            // models a load fault delayed
  int loadFault_ = 0;
  std::unordered_map<uint32_t, bool> horseTests_;  // a test's answers by model value
  std::unordered_map<uint32_t, uint64_t> textureReadyTick_;
  std::unordered_map<uint32_t, AnimDictionary> animDictionaries_;
};

}  // namespace tamberlo::sim
