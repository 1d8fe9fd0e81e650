/*
 * Looks up written model names in the generated tables. A name is cut at its first NUL and
 * compared with A to Z folded to lower case. Horse names are scanned in table order, while ped
 * models are found by binary search in a separate list of pointers sorted by name. Each list is
 * built once, on first use, and then shared by later calls.
 */
#include "common/known_models.h"

#include <algorithm>
#include <string>

#include "common/game_horse_models.h"

namespace tamberlo::common {
namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string_view>& KnownHorseModels() {
  static const std::vector<std::string_view> models = [] {
    std::vector<std::string_view> known;
    for (const GameHorseModel& model : GameHorseModels()) known.push_back(model.name);
    return known;
  }();
  return models;
}

std::string_view NameTheGameReceives(std::string_view written) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  return written.substr(0, written.find('\0'));
}

bool IsKnownHorseModel(std::string_view written) {
  std::string_view name = NameTheGameReceives(written);
  for (std::string_view known : KnownHorseModels()) {
    if (SameIgnoringCase(name, known)) return true;
  }
  return false;
}

const GameModel* GameModelOf(std::string_view written) {
  static const std::vector<const GameModel*> byName = [] {
    std::vector<const GameModel*> models;
    for (const GameModel& model : GameModels()) models.push_back(&model);
    // The binary search below needs this order by name; the pointers lead into the table itself,
    // which stays unsorted.
    std::sort(models.begin(), models.end(),
              [](const GameModel* a, const GameModel* b) { return a->name < b->name; });
    return models;
  }();
  std::string name(NameTheGameReceives(written));
  for (char& c : name) c = Folded(c);
  auto found =
      std::lower_bound(byName.begin(), byName.end(), name,
                       [](const GameModel* m, const std::string& n) { return m->name < n; });
  // lower_bound gives the first name not less than `name`, which may be a different one or the
  // end, so equality is still to be tested.
  return found != byName.end() && (*found)->name == name ? *found : nullptr;
}

bool IsWellFormedModelName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace tamberlo::common
