// ReviewFrequency: what the plugin makes of spawn_frequency, read with its
// own GetFloat: the chance a wild horse gets a companion, a value that never
// wins or fails, and the rest of a value it ignores.
#pragma once

#include <string>

#include "check/report/report.h"
#include "data/dict_data_file.h"

namespace tamberlo::check {

// `where`: "line N: " of the line that set it last, or empty.
void ReviewFrequency(const DictDataFile& settings, const std::string& where, Report& report);

}  // namespace tamberlo::check
