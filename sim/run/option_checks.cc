/*
 * Checks option values and output paths, and writes whole files. Each function returns an empty
 * string on success and otherwise a text for the user: the number checks quote the input and the
 * accepted range, the file functions give the system's reason.
 */
#include "sim/run/option_checks.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tamberlo::sim {

std::string CheckDecimal(const std::string& text, double low, double high, bool aboveLow,
                         bool belowHigh) {
  std::string range = fmt::format("{} {} to {}", aboveLow ? "above" : "from", low, high);
  if (aboveLow || belowHigh)
    range = fmt::format("{} {} and {} {}", aboveLow ? "above" : "from", low,
                        belowHigh ? "below" : "at most", high);
  double value = 0.0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and takes no leading space or plus sign; `stop` short of the end
  // reveals trailing text, as in "5min".
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end ||
      (error != std::errc() && error != std::errc::result_out_of_range) || std::isnan(value))
    return fmt::format("\"{}\" is not a number; give one {}", text, range);
  bool tooLow = aboveLow ? !(value > low) : value < low;
  bool tooHigh = belowHigh ? !(value < high) : value > high;
  // On a range error from_chars leaves `value` at 0, which could lie within the limits, so the
  // error itself has to be tested. "inf" parses without an error and is refused here.
  if (error == std::errc::result_out_of_range || std::isinf(value) || tooLow || tooHigh)
    return fmt::format("{} is out of range; give a number {}", text, range);
  return "";
}

std::string CheckWhole(const std::string& text, uint64_t high) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // A minus sign ends up here, since from_chars refuses it for an unsigned type.
  if (text.empty() || stop != end || error == std::errc::invalid_argument)
    return fmt::format("\"{}\" is not a whole number from 0 to {}", text, high);
  if (error == std::errc::result_out_of_range || value > high)
    return fmt::format("{} is out of range; give a whole number from 0 to {}", text, high);
  return "";
}

std::string CheckWritable(const std::filesystem::path& path) {
  std::error_code ignored;
  bool existed = std::filesystem::exists(path, ignored);
  // Appending to an existing file changes nothing in it.
  FILE* file = std::fopen(path.string().c_str(), existed ? "ab" : "wb");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  // Opening with "wb" created the file, so it is removed again and the check leaves nothing
  // behind.
  if (!existed) std::filesystem::remove(path, ignored);
  return "";
}

std::string WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved before fclose, which may change errno.
  int writeError = errno;
  // Buffered bytes may reach the disk only at closing, so a full disk can show up first here. An
  // earlier write error keeps its own reason.
  if (std::fclose(file) != 0 && written) {
    written = false;
    writeError = errno;
  }
  return written ? "" : std::strerror(writeError);
}

}  // namespace tamberlo::sim
