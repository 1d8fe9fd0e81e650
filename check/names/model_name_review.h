// ReviewModelName: what the checker says of one name written in
// horse_models: a horse model of the game (it loads), another ped model of
// the game, an animal, a person or a saddle, which the game loads and the
// plugin creates in place of a horse each time it is drawn (a warning naming
// it: "a deer, not a horse"), or no model of the game, which never loads
// (with what is wrong with the name and the model plainly meant, if one is).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/report/report.h"

namespace tamberlo::check {

struct ModelNameReview {
  bool loads = false;  // the game loads it: Tamberlo creates it when it is drawn
  bool horse = false;  // ... and it is a horse
  std::string listed;  // in the list of names: "loads (Turkoman, gold)"
  // A finding on the name, when there is anything to say (kOk: nothing):
  // its text follows "model \"name\" ".
  Severity severity = Severity::kOk;
  std::string text;
  std::vector<std::string> details;
};

ModelNameReview ReviewModelName(std::string_view written);

}  // namespace tamberlo::check
