// The system's millisecond tick count (GetTickCount on Windows), with a seam
// for tests to supply their own clock.
#pragma once

#include <cstdint>

namespace tamberlo {

using TickSource = uint32_t (*)();

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t TickCount();

// Replaces the clock; nullptr restores the system's.
void SetTickSource(TickSource source);

// The system's own clock.
uint32_t SystemTickCount();

}  // namespace tamberlo
