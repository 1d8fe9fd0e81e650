/*
 * Takes the tick count straight from Windows; it wraps to 0 after about 49.7 days.
 */
#include <windows.h>

#include "host/tick_count.h"

namespace tamberlo {

uint32_t TickCount() {
  return GetTickCount();
}

}  // namespace tamberlo
