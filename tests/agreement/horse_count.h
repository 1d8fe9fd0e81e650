// The extra horses that the checker's review of a run's log reports, against
// the horses that the simulated world saw the plugin make in the same run.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "check/last_run/last_run.h"
#include "check/report/report.h"
#include "sim/run/simulation.h"

namespace tamberlo {

struct HorsesReadBack {
  bool found = false;
  uint64_t made = 0;  // the horses the log shows made
  bool open = false;  // and one more the log leaves open ("N or N+1")
};

// From the line "N extra horses created in that run" or "N or M extra ...".
inline HorsesReadBack HorsesInReview(const std::string& review) {
  HorsesReadBack read;
  size_t end = review.find(" created in that run");
  size_t start = review.rfind("ok       ", end);
  if (end == std::string::npos || start == std::string::npos) return read;
  std::istringstream words(review.substr(start + 9, end - start - 9));
  std::string word;
  read.found = static_cast<bool>(words >> read.made >> word);
  read.open = word == "or";
  return read;
}

// Empty when the checker's count from the run's log is the world's, else why
// not. A log that ends on a creation leaves that horse open: the world made
// it, unless the run ended while its model loaded (the world's attempt then
// is still open at the end; when the log shows how a creation ended, an
// attempt left open is one the plugin gave up).
inline std::string HorseCountDisagreement(const sim::Simulation& simulation) {
  // The run's own lines: the game folder's log may hold many runs before it.
  std::string lines;
  for (const std::string& line : simulation.RunLog()) lines += line + "\n";
  std::istringstream log(lines);
  check::Report report;
  check::ReviewLastRun(log, false, report);
  std::ostringstream out;
  report.Print(out);
  HorsesReadBack read = HorsesInReview(out.str());
  const sim::PluginRecord& record = simulation.Game().record;
  bool stillLoading = false;
  for (const sim::CreationFailure& failure : record.Failures())
    stillLoading |= failure.reason == sim::FailureReason::kStillLoading;
  uint64_t world = record.Stats().horsesCreated;
  if (!read.found) {
    bool stopped = out.str().find("The last run stopped at start-up") != std::string::npos;
    return stopped && world == 0 ? "" : "the checker tells no count of horses";
  }
  uint64_t expected = read.made + (read.open && !stillLoading ? 1 : 0);
  if (expected == world) return "";
  return "the checker reads " + std::to_string(read.made) + (read.open ? " or one more" : "") +
         " horses, the world made " + std::to_string(world);
}

}  // namespace tamberlo
