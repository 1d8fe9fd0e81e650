// The plugin's log: one time-stamped line per call appended to Tamberlo/Log.log.
//
// The file is opened for each line and closed again, so every line is on disk
// when the call returns. The log never creates the plugin folder and never
// raises: when the file cannot be opened or written the line is dropped.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tamberlo {

// The log file's name in the plugin folder, and its path from the game folder.
inline constexpr const char* kLogFileName = "Log.log";
inline constexpr const char* kLogPath = "Tamberlo/Log.log";

void WriteLog(const char* text);
void WriteLog(std::string text);

// Takes every line in place of the file, for a tool that runs the plugin's
// code outside the game (the settings checker keeps the lines in memory): it
// gets each text as the caller passed it, without time stamp, and must not
// throw. With no sink set (nullptr, the default) lines go to the file.
using LogSink = void (*)(std::string_view text);
void SetLogSink(LogSink sink);

// "[d/m/yyyy h:m:s] " for a broken-down local time, numbers without leading zeros.
std::string LogTimeStamp(const std::tm& time);

}  // namespace tamberlo
