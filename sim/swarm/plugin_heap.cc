/*
 * Keeps one process-wide counter function and calls it afresh for each reading.
 */
#include "sim/swarm/plugin_heap.h"

namespace tamberlo::sim {
namespace {

HeapBlockCount counter = nullptr;

}  // namespace

void SetPluginHeapCounter(HeapBlockCount count) {
  counter = count;
}

std::optional<int64_t> PluginHeapBlocks() {
  // Nothing rather than 0, which would read as a real count.
  if (counter == nullptr) return std::nullopt;
  return counter();
}

}  // namespace tamberlo::sim
