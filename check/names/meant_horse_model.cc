#include "check/names/meant_horse_model.h"

#include <algorithm>
#include <string>

#include "check/text/edit_distance.h"
#include "common/known_models.h"

namespace tamberlo::check {
namespace {

constexpr size_t kMostShown = 3;

// Letters (folded to small) and digits only, without the start that every
// horse model's name shares.
std::string Key(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
  }
  for (std::string_view start : {"achorse", "horse"}) {
    if (key.rfind(start, 0) == 0) return key.substr(start.size());
  }
  return key;
}

// How many typos a key of this length may hold and still be close.
size_t TyposAllowed(size_t length) {
  if (length >= 10) return 2;
  if (length >= 5) return 1;
  return 0;
}

}  // namespace

std::vector<std::string_view> MeantHorseModels(std::string_view written) {
  std::string key = Key(written);
  std::vector<std::string_view> closest;
  if (key.empty()) return closest;
  const size_t allowed = TyposAllowed(key.size());
  size_t best = allowed;
  for (std::string_view model : common::KnownHorseModels()) {
    size_t edits = EditDistance(key, Key(model));
    if (edits > allowed) continue;
    if (edits < best) {
      best = edits;
      closest.clear();
    }
    if (edits == best && closest.size() < kMostShown) closest.push_back(model);
  }
  return closest;
}

}  // namespace tamberlo::check
