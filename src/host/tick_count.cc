/*
 * Serves the tick count from a settable source, or from SystemTickCount() while none is set.
 */
#include "host/tick_count.h"

#include <atomic>

namespace tamberlo {
namespace {

std::atomic<TickSource> tickSource{nullptr};

}  // namespace

uint32_t TickCount() {
  // Loaded once, so the pointer tested is the pointer called.
  TickSource source = tickSource.load(std::memory_order_relaxed);
  return source != nullptr ? source() : SystemTickCount();
}

void SetTickSource(TickSource source) {
  tickSource.store(source, std::memory_order_relaxed);
}

}  // namespace tamberlo
