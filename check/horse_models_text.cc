/*
 * Builds the whole text in one string: a heading with the version, the instructions, then the
 * names in an order that ignores case but keeps their spelling.
 */
#include "check/horse_models_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/known_models.h"
#include "core/version.h"

namespace tamberlo::check {
namespace {

// Folds only A to Z, so the order does not depend on the locale.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string HorseModelsText() {
  std::vector<std::string_view> models = common::KnownHorseModels();
  // Compared unfolded, "B" (66) would come before "a" (97). The sort works on a local list of
  // views.
  std::sort(models.begin(), models.end(),
            [](std::string_view a, std::string_view b) { return Lower(a) < Lower(b); });
  const char* br = "\r\n";
  // Starting from a std::string makes each + join text; a literal and br alone are two pointers,
  // which cannot be added.
  std::string text =
      std::string("Horse models Tamberlo ") + kVersion + " knows" + br +
      "=================================" + br + br +
      "Names for horse_models in Tamberlo\\Horses.dat, separated by commas with no" + br +
      "blanks. Small or capital letters make no difference to the game. The game may" + br +
      "know other horse models too: TamberloCheck.exe warns of a name that is not" + br +
      "below, and Tamberlo's log says \"horse model did not load\" when the game" + br +
      "does not know it." + br + br;
  for (std::string_view model : models) {
    text.append(model);
    text += br;
  }
  return text;
}

}  // namespace tamberlo::check
