// What a player may do while the game runs: save Horses.dat and see the
// plugin take it. Said in the report on a game folder.
#pragma once

#include "check/report/report.h"

namespace tamberlo::check {

// A note that saved edits take effect once the file has settled, and the log
// lines that tell whether the plugin took one.
void NoteLiveEdits(Report& report);

}  // namespace tamberlo::check
