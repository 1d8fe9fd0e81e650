#include "common/log_line.h"

namespace tamberlo::common {
namespace {

// Reads a number of plain decimal digits, no leading zero, from `low` to
// `high`, followed by `end`; advances `at` past both.
bool ReadField(std::string_view line, size_t& at, int low, int high, char end) {
  size_t start = at;
  int value = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 4) {
    value = value * 10 + (line[at] - '0');
    ++at;
  }
  if (at == start || (line[start] == '0' && at - start > 1)) return false;
  if (value < low || value > high) return false;
  if (at >= line.size() || line[at] != end) return false;
  ++at;
  return true;
}

}  // namespace

LogLine SplitLogLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t at = 1;
  bool stamped = !line.empty() && line[0] == '[' &&       //
                 ReadField(line, at, 1, 31, '/') &&       // day
                 ReadField(line, at, 1, 12, '/') &&       // month
                 ReadField(line, at, 1000, 9999, ' ') &&  // year
                 ReadField(line, at, 0, 23, ':') &&       // hour
                 ReadField(line, at, 0, 59, ':') &&       // minute
                 ReadField(line, at, 0, 60, ']') &&       // second
                 at < line.size() && line[at] == ' ';
  if (!stamped) return {{}, line};
  return {line.substr(0, at), line.substr(at + 1)};
}

}  // namespace tamberlo::common
