#include "sim/world/model_catalog.h"

#include <algorithm>
#include <iterator>

#include "common/known_models.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

struct ModelRow {
  std::string_view name;
  ModelKind kind;
};

// The people and animals of the world; its horses are every horse model of the
// game.
// clang-format off
constexpr ModelRow kOtherModels[] = {
    {"a_m_m_valtownfolk_01",                              ModelKind::kPerson},
    {"a_f_m_valtownfolk_01",                              ModelKind::kPerson},
    {"a_m_m_rancher_01",                                  ModelKind::kPerson},
    {"a_m_m_trapper_01",                                  ModelKind::kPerson},
    {"a_f_m_farmer_01",                                   ModelKind::kPerson},
    {"a_c_deer_01",                                       ModelKind::kAnimal},
    {"a_c_buck_01",                                       ModelKind::kAnimal},
    {"a_c_rabbit_01",                                     ModelKind::kAnimal},
    {"a_c_coyote_01",                                     ModelKind::kAnimal},
    {"a_c_wolf",                                          ModelKind::kAnimal},
    {"a_c_elk_01",                                        ModelKind::kAnimal},
    {"a_c_bear_01",                                       ModelKind::kAnimal},
};
// clang-format on

}  // namespace

ModelCatalog::ModelCatalog() {
  std::vector<ModelRow> rows;
  for (std::string_view horse : common::KnownHorseModels())
    rows.push_back({horse, ModelKind::kHorse});
  rows.insert(rows.end(), std::begin(kOtherModels), std::end(kOtherModels));
  for (const ModelRow& row : rows) models_.push_back({row.name, row.kind, JenkinsHash(row.name)});
  std::sort(models_.begin(), models_.end(),
            [](const ModelInfo& a, const ModelInfo& b) { return a.hash < b.hash; });
  // Kind lists keep the lists' order, so that a seed picks the same models.
  for (const ModelRow& row : rows) {
    const ModelInfo* info = Find(JenkinsHash(row.name));
    byKind_[static_cast<int>(row.kind)].push_back(info);
  }
}

const ModelInfo* ModelCatalog::Find(uint32_t hash) const {
  auto it = std::lower_bound(models_.begin(), models_.end(), hash,
                             [](const ModelInfo& m, uint32_t h) { return m.hash < h; });
  return it != models_.end() && it->hash == hash ? &*it : nullptr;
}

const std::vector<const ModelInfo*>& ModelCatalog::OfKind(ModelKind kind) const {
  return byKind_[static_cast<int>(kind)];
}

}  // namespace tamberlo::sim
