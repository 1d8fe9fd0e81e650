// The plugin's live heap blocks: a count that the program running the swarm
// may keep (tamberlo-sim replaces operator new for it, telling the plugin's
// allocations by PluginCodeRunning). Without one the swarm does not measure
// the plugin's heap.
#pragma once

#include <cstdint>
#include <optional>

namespace tamberlo::sim {

using HeapBlockCount = int64_t (*)();

void SetPluginHeapCounter(HeapBlockCount count);
// The plugin's live heap blocks now, or nothing when they are not counted.
std::optional<int64_t> PluginHeapBlocks();

}  // namespace tamberlo::sim
