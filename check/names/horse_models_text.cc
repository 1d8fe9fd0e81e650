/*
 * Builds the catalogue as one string and writes to no stream; the caller decides where it goes.
 * Each known horse model passes through WordsOfHorseModel, whose group rank and name sort it into
 * an ordered map. The map is then walked once to lay out a heading and an aligned list for each
 * group. Every line ends in the caller's line break.
 */
#include "check/names/horse_models_text.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "check/names/horse_model_words.h"
#include "common/game_horse_models.h"
#include "common/known_models.h"
#include "core/version.h"

namespace tamberlo::check {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Both sides are folded to small letters, so a sample name spelled with capitals still gets its
// mark.
bool InSampleSettings(std::string_view model) {
  for (std::string_view sample : common::SampleSettingsHorseModels()) {
    if (Lower(sample) == Lower(model)) return true;
  }
  return false;
}

// The model is a view, not a copy, so the list of known models must outlive the entry.
struct Entry {
  std::string_view model;
  HorseModelWords words;
};

}  // namespace

std::string HorseModelsText(std::string_view lineBreak) {
  // Groups in order: the breeds by name, then the gang's horses, the mules
  // and the others; in each, the models by name.
  std::map<std::pair<int, std::string>, std::vector<Entry>> groups;
  for (std::string_view model : common::KnownHorseModels()) {
    HorseModelWords words = WordsOfHorseModel(model);
    // The rank comes first in the key, so a breed (0) sorts before the mules (2) whatever its
    // name.
    groups[{words.groupRank, words.group}].push_back({model, words});
  }
  const std::string br(lineBreak);
  std::string title = std::string("The horse models of the game, for Tamberlo ") + kVersion;
  std::string text =
      title + br + std::string(title.size(), '=') + br + br +
      "To use one, write its name after horse_models= in Tamberlo\\Horses.dat," + br +
      "several separated by commas with no blanks, for example:" + br +
      "    horse_models=a_c_horse_turkoman_gold,a_c_horse_morgan_bay" + br +
      "Small or capital letters make no difference to the game. A name that is not" + br +
      "below is not a horse model of the game: it never loads, and TamberloCheck.exe" + br +
      "tells you the model you most likely meant. " + std::string(kSampleMark) +
      " marks the models of the" + br + "Horses.dat that comes with Tamberlo." + br;
  for (auto& [group, entries] : groups) {
    // Sorted by model name, not by the words shown beside it.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.model < b.model; });
    size_t width = 0;
    for (const Entry& entry : entries) width = std::max(width, entry.model.size());
    text += br;
    text += group.second;
    text += br;
    for (const Entry& entry : entries) {
      text += "  ";
      text += InSampleSettings(entry.model) ? kSampleMark : " ";
      text += " ";
      text.append(entry.model);
      // The longest name gets three blanks and shorter ones more, so the words line up: with a
      // width of 24, a name of 20 gets 7.
      text.append(width + 3 - entry.model.size(), ' ');
      text += entry.words.words;
      text += br;
    }
  }
  return text;
}

}  // namespace tamberlo::check
