#include <ctime>

#include "host/tick_count.h"

// Windows' millisecond tick count. A process that loads the plugin on Linux
// may define it (the test host does, to keep key times in step with its game
// clock); otherwise the monotonic clock stands in.
extern "C" uint32_t GetTickCount() __attribute__((weak));

namespace tamberlo {

uint32_t TickCount() {
  if (GetTickCount != nullptr) return GetTickCount();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  return static_cast<uint32_t>(ms);
}

}  // namespace tamberlo
