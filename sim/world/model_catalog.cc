#include "sim/world/model_catalog.h"

#include <algorithm>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

struct ModelRow {
  std::string_view name;
  ModelKind kind;
};

// clang-format off
constexpr ModelRow kModels[] = {
    {"a_c_horse_kentuckysaddle_black",                    ModelKind::kHorse},
    {"a_c_horse_kentuckysaddle_buttermilkbuckskin_pc",    ModelKind::kHorse},
    {"a_c_horse_kentuckysaddle_chestnutpinto",            ModelKind::kHorse},
    {"a_c_horse_kentuckysaddle_grey",                     ModelKind::kHorse},
    {"a_c_horse_kentuckysaddle_silverbay",                ModelKind::kHorse},
    {"a_c_horse_morgan_bay",                              ModelKind::kHorse},
    {"a_c_horse_morgan_bayroan",                          ModelKind::kHorse},
    {"a_c_horse_morgan_flaxenchestnut",                   ModelKind::kHorse},
    {"a_c_horse_morgan_liverchestnut_pc",                 ModelKind::kHorse},
    {"a_c_horse_morgan_palomino",                         ModelKind::kHorse},
    {"a_c_horse_americanpaint_greyovero",                 ModelKind::kHorse},
    {"a_c_horse_americanpaint_overo",                     ModelKind::kHorse},
    {"a_c_horse_americanpaint_splashedwhite",             ModelKind::kHorse},
    {"a_c_horse_americanpaint_tobiano",                   ModelKind::kHorse},
    {"a_c_horse_americanstandardbred_black",              ModelKind::kHorse},
    {"a_c_horse_americanstandardbred_buckskin",           ModelKind::kHorse},
    {"a_c_horse_americanstandardbred_lightbuckskin",      ModelKind::kHorse},
    {"a_c_horse_americanstandardbred_palominodapple",     ModelKind::kHorse},
    {"a_c_horse_americanstandardbred_silvertailbuckskin", ModelKind::kHorse},
    {"a_c_horse_mustang_grullodun",                       ModelKind::kHorse},
    {"a_c_horse_mustang_wildbay",                         ModelKind::kHorse},
    {"a_c_horse_tennesseewalker_chestnut",                ModelKind::kHorse},
    {"a_c_horse_arabian_white",                           ModelKind::kHorse},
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
  for (const ModelRow& row : kModels)
    models_.push_back({row.name, row.kind, JenkinsHash(row.name)});
  std::sort(models_.begin(), models_.end(),
            [](const ModelInfo& a, const ModelInfo& b) { return a.hash < b.hash; });
  // Kind lists keep the table's order, so that a seed picks the same models.
  for (const ModelRow& row : kModels) {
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
