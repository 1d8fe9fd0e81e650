// Stopwatch: whole seconds of calendar time since Start.
//
// A plain value: it starts stopped, Start (re)starts it at any time and
// nothing stops it. Now is the one clock it reads; a caller that needs another
// clock (a test, a replay) derives and replaces Now alone.
#pragma once

#include <cstdint>

namespace tamberlo {

class Stopwatch {
 public:
  Stopwatch() = default;

  // The current calendar time in whole seconds since 1 January 1970 UTC.
  virtual int64_t Now() const;
  // Sets startTime to Now, starts the stopwatch and returns startTime.
  int64_t Start();
  // -1.0 before the first Start, else Now minus startTime.
  double Elapsed() const;

  int64_t startTime = 0;  // meaningful only once running
  bool running = false;
};

}  // namespace tamberlo
