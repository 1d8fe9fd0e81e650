// ModelCatalog: the ped models the world knows, by name and by the game's
// hash of the name: exactly the ped models of the game
// (common/game_models.h), horses, other animals, people and saddles alike. A
// known model streams in after a few ticks when asked for; a name the catalog
// lacks is no model and never loads, as in the game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tamberlo::sim {

enum class ModelKind : uint8_t { kHorse, kPerson, kAnimal, kSaddle };

struct ModelInfo {
  std::string_view name;
  ModelKind kind;
  uint32_t hash;
};

class ModelCatalog {
 public:
  ModelCatalog();
  // One catalog for every world of the process: it never changes, and a
  // swarm's worlds, forked from the process, find it made.
  static const ModelCatalog& OfTheGame();

  // The model of this hash, or nullptr when the world has no such model.
  const ModelInfo* Find(uint32_t hash) const;
  // The models the world's own peds take, of one kind, in a fixed order (a
  // seed picks the same models): every horse model, a few people and animals
  // of the countryside; none of the saddles.
  const std::vector<const ModelInfo*>& OfKind(ModelKind kind) const;
  size_t Size() const { return models_.size(); }

 private:
  std::vector<ModelInfo> models_;  // sorted by hash
  std::vector<const ModelInfo*> byKind_[4];
};

}  // namespace tamberlo::sim
