// The system's millisecond tick count: Windows' GetTickCount. On Linux the
// process that loads the plugin may define GetTickCount (the test host does,
// with a clock that its tests set); otherwise the monotonic clock stands in.
#pragma once

#include <cstdint>

namespace tamberlo {

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t TickCount();

}  // namespace tamberlo
