// ReviewSettings: reads a settings file with the plugin's own DictDataFile
// (its Load, SplitText and GetFloat) and reports, line by line, what the
// plugin makes of it: the lines that stop it, the traps that make it read
// something other than what the player meant, and the final values. The
// file is only read.
#pragma once

#include <filesystem>

#include "check/report/report.h"

namespace tamberlo::check {

// `inGame`: the file is the plugin's own Horses.dat, whose absence stops the
// plugin; else a file named on the command line.
void ReviewSettings(const std::filesystem::path& file, bool inGame, Report& report);

}  // namespace tamberlo::check
