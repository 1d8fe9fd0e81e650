// ModelCatalog: the ped models the world knows, by name and by the game's
// hash of the name; its horses are every horse model of the game
// (common/known_models.h). A known model streams in after a few ticks when
// asked for; a name the catalog lacks is no model and never loads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tamberlo::sim {

enum class ModelKind : uint8_t { kHorse, kPerson, kAnimal };

struct ModelInfo {
  std::string_view name;
  ModelKind kind;
  uint32_t hash;
};

class ModelCatalog {
 public:
  ModelCatalog();

  // The model of this hash, or nullptr when the world has no such model.
  const ModelInfo* Find(uint32_t hash) const;
  // Every model of one kind, in catalog order.
  const std::vector<const ModelInfo*>& OfKind(ModelKind kind) const;

 private:
  std::vector<ModelInfo> models_;  // sorted by hash
  std::vector<const ModelInfo*> byKind_[3];
};

}  // namespace tamberlo::sim
