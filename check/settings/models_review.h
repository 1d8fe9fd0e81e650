// ReviewModels: what the plugin makes of horse_models: the names it draws
// from, what each is to the game (check/names/model_name_review.h), and what
// they add up to: no model at all, none that loads, or how many draws create
// nothing.
#pragma once

#include <string>

#include "check/report/report.h"
#include "data/dict_data_file.h"

namespace tamberlo::check {

// `where`: "line N: " of the line that set it last, or empty.
void ReviewModels(DictDataFile& settings, const std::string& where, Report& report);

}  // namespace tamberlo::check
