#include "check/meant_horse_model.h"

#include <algorithm>
#include <string>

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

// Edits from a to b: a letter removed, added or changed, or two neighbours
// swapped (optimal string alignment).
size_t Edits(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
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
    size_t edits = Edits(key, Key(model));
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
