// The system's millisecond tick count: Windows' GetTickCount, which on Linux
// the process that loads the plugin may define (the test host does, from its
// own clock, so that tests set the time through the host).
#pragma once

#include <cstdint>

namespace tamberlo {

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t TickCount();

}  // namespace tamberlo
