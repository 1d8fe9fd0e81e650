// ProgressBar: a one-line bar on stderr for a run that takes a while. It stays
// silent unless stderr is a terminal and the run has lasted a second.
#pragma once

#include <chrono>
#include <cstdint>

namespace tamberlo::sim {

class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();
  void Update(uint64_t done, uint64_t total);

 private:
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace tamberlo::sim
