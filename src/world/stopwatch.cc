/*
 * Subtracts two system clock readings, each cut to whole seconds: started at 10.9 s and read at
 * 11.1 s, it gives 1.0.
 */
#include "world/stopwatch.h"

#include <chrono>

namespace tamberlo {

int64_t Stopwatch::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Stopwatch::Start() {
  startTime = Now();
  running = true;
  return startTime;
}

double Stopwatch::Elapsed() const {
  if (!running) return -1.0;
  return static_cast<double>(Now() - startTime);
}

}  // namespace tamberlo
