// The plugin's log: one time-stamped line per call appended to Tamberlo/Log.log.
//
// The file is opened for each line and closed again, so every line is on disk
// when the call returns. The log never creates the plugin folder and never
// raises: when the file cannot be opened or written the line is dropped.
#pragma once

#include <ctime>
#include <string>

namespace tamberlo {

inline constexpr const char* kLogPath = "Tamberlo/Log.log";

void WriteLog(const char* text);
void WriteLog(std::string text);

// "[d/m/yyyy h:m:s] " for a broken-down local time, numbers without leading zeros.
std::string LogTimeStamp(const std::tm& time);

}  // namespace tamberlo
