#include "check/known_models.h"

#include <string>

#include "content/model_lists.h"
#include "sim/world/model_catalog.h"

namespace tamberlo::check {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsKnownHorseModel(std::string_view name) {
  for (const char* stock : StockHorseModels) {
    if (SameIgnoringCase(name, stock)) return true;
  }
  static const sim::ModelCatalog catalog;
  for (const sim::ModelInfo* model : catalog.OfKind(sim::ModelKind::kHorse)) {
    if (SameIgnoringCase(name, model->name)) return true;
  }
  return false;
}

}  // namespace tamberlo::check
