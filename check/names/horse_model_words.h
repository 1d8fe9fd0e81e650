// HorseModelWords: what a horse model's name says, in plain words for a
// player: the breed (or the kind of horse) and the coat, read from the name
// itself (a_c_horse_turkoman_gold: "Turkoman, gold"), and the group the
// players' catalogue lists it under. Nothing is added that the name does not
// say: a part of a name it cannot read stays as written.
#pragma once

#include <string>
#include <string_view>

namespace tamberlo::check {

struct HorseModelWords {
  std::string group;      // the breed, or "Horses of the gang", "Mules", ...
  int groupRank = 0;      // breeds first (0), then the other groups in a fixed order
  std::string words;      // "Turkoman, gold"
  bool complete = false;  // every part of the name became words
};

HorseModelWords WordsOfHorseModel(std::string_view model);

}  // namespace tamberlo::check
