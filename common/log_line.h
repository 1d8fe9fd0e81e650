// SplitLogLine: one line of the plugin's Log.log cut into its time stamp and
// the text the plugin passed, for every tool that reads a log back.
#pragma once

#include <string_view>

namespace tamberlo::common {

struct LogLine {
  // "[d/m/yyyy h:m:s]" as the plugin writes it, without the blank after it;
  // empty when the line carries no stamp (the banner's later lines, say).
  std::string_view stamp;
  // The text after the stamp and its blank; the whole line when it has none.
  std::string_view message;
};

// `line` is one line of the file without its LF; a CR before the LF (a log
// written on Windows) is dropped. Only a stamp of the plugin's own form is
// taken off: numbers without leading zeros, each within its range.
LogLine SplitLogLine(std::string_view line);

}  // namespace tamberlo::common
