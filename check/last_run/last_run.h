// ReviewLastRun: the plugin's log from the last banner on (the last start of
// the plugin), explained in plain words: why start-up failed, which failures
// the passes met and what came of the horses. The log is read as a stream,
// never held whole.
#pragma once

#include <filesystem>
#include <istream>

#include "check/report/report.h"

namespace tamberlo::check {

// `settingsChanged`: Horses.dat was written after the log, so what the log
// tells may already be mended.
void ReviewLastRun(const std::filesystem::path& log, bool settingsChanged, Report& report);

// The same for a log read from `log` to its end.
void ReviewLastRun(std::istream& log, bool settingsChanged, Report& report);

}  // namespace tamberlo::check
