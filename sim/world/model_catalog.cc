/*
 * Builds a table of the game's ped models, sorted by name hash for binary search, and per-kind
 * lists that point into it. The constructor must fill and sort the table before it makes the
 * lists, since they look models up through it and keep pointers to its entries. Nothing changes
 * the table afterwards, so those pointers hold.
 */
#include "sim/world/model_catalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/game_models.h"
#include "common/known_models.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

// The people and animals the world's own peds are drawn from; its horses are
// every horse model of the game.
// clang-format off
constexpr std::string_view kCountryPeople[] = {
    "a_m_m_valtownfolk_01", "a_f_m_valtownfolk_01", "a_m_m_rancher_01",
    "a_m_m_farmtravelers_warm_01", "a_m_m_valfarmer_01",
};
constexpr std::string_view kCountryAnimals[] = {
    "a_c_deer_01", "a_c_buck_01", "a_c_rabbit_01", "a_c_coyote_01", "a_c_wolf", "a_c_elk_01",
    "a_c_bear_01",
};
// clang-format on

ModelKind KindOf(common::GameModelKind kind) {
  switch (kind) {
    case common::GameModelKind::kHorse:
      return ModelKind::kHorse;
    case common::GameModelKind::kAnimal:
      return ModelKind::kAnimal;
    case common::GameModelKind::kPerson:
      return ModelKind::kPerson;
    case common::GameModelKind::kSaddle:
      break;
  }
  // Saddles leave the switch by its break and land here.
  return ModelKind::kSaddle;
}

}  // namespace

ModelCatalog::ModelCatalog() {
  for (const common::GameModel& model : common::GameModels())
    models_.push_back({model.name, KindOf(model.kind), JenkinsHash(model.name)});
  std::sort(models_.begin(), models_.end(),
            [](const ModelInfo& a, const ModelInfo& b) { return a.hash < b.hash; });
  auto add = [this](std::string_view name, ModelKind kind) {
    const ModelInfo* info = Find(JenkinsHash(name));
    // A name the game's models lack, or hold under another kind, ends construction with an
    // exception instead of putting a null or misplaced entry in a list.
    if (info == nullptr || info->kind != kind)
      throw std::logic_error("not a model of the game of its kind: " + std::string(name));
    byKind_[static_cast<int>(kind)].push_back(info);
  };
  for (std::string_view horse : common::KnownHorseModels()) add(horse, ModelKind::kHorse);
  for (std::string_view person : kCountryPeople) add(person, ModelKind::kPerson);
  for (std::string_view animal : kCountryAnimals) add(animal, ModelKind::kAnimal);
}

const ModelCatalog& ModelCatalog::OfTheGame() {
  static const ModelCatalog catalog;
  return catalog;
}

const ModelInfo* ModelCatalog::Find(uint32_t hash) const {
  auto it = std::lower_bound(models_.begin(), models_.end(), hash,
                             [](const ModelInfo& m, uint32_t h) { return m.hash < h; });
  // The search stops at the first hash not below the one sought: with 10 and 30 in the table, 20
  // lands on 30, so only equality makes a match.
  return it != models_.end() && it->hash == hash ? &*it : nullptr;
}

const std::vector<const ModelInfo*>& ModelCatalog::OfKind(ModelKind kind) const {
  return byKind_[static_cast<int>(kind)];
}

}  // namespace tamberlo::sim
