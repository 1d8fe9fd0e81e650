/*
 * Treats two sources, the plugin's stock list and the horses of the simulator's catalog, as one
 * set of names. KnownHorseModels merges them into a sorted list, while IsKnownHorseModel searches
 * one after the other without building it. Both fold case in the same way, and each keeps a static
 * catalog of its own, built on its first call.
 */
#include "check/known_models.h"

#include <algorithm>
#include <string>

#include "content/model_lists.h"
#include "sim/world/model_catalog.h"

namespace tamberlo::check {
namespace {

// Folds A to Z only, whatever the locale; other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::vector<std::string> KnownHorseModels() {
  // Stock names go in first: the stable sort keeps that order among equal names, so their spelling
  // survives.
  std::vector<std::string> names(StockHorseModels.begin(), StockHorseModels.end());
  static const sim::ModelCatalog catalog;
  for (const sim::ModelInfo* model : catalog.OfKind(sim::ModelKind::kHorse)) {
    names.emplace_back(model->name);
  }
  // Sorted by the lower-case name, the stock spelling first among equals;
  // then one of each.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return Lower(a) < Lower(b);
  });
  // unique drops only neighbours, so it relies on the sort by the same folding. Stock "Foo" and
  // catalog "foo" end up side by side, and "Foo" stays.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return SameIgnoringCase(a, b);
                          }),
              names.end());
  return names;
}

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
