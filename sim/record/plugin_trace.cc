/*
 * Appends to the three flat vectors of a trace, where an entry finds its arguments and text by
 * index, so the vectors can grow without breaking it.
 */
#include "sim/record/plugin_trace.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tamberlo::sim {

float TraceEntry::FloatIn(uint64_t slot) {
  auto bits = static_cast<uint32_t>(slot);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The reference holds only until the next Add, which may move the entries.
TraceEntry& PluginTrace::Add(TraceEntry::Kind kind, uint64_t tick, uint32_t tickCount) {
  TraceEntry& entry = entries.emplace_back();
  entry.kind = kind;
  entry.tick = tick;
  entry.tickCount = tickCount;
  return entry;
}

void PluginTrace::SetArgs(TraceEntry& entry, const uint64_t* slots, size_t count) {
  entry.argsAt = static_cast<uint32_t>(args.size());
  // Slots past kMaxArgs are dropped: of 20 given, 16 are kept.
  entry.argCount = static_cast<uint8_t>(std::min(count, kMaxArgs));
  args.insert(args.end(), slots, slots + entry.argCount);
}

void PluginTrace::SetText(TraceEntry& entry, std::string_view text) {
  if (texts.empty() || texts.back() != text) texts.emplace_back(text);
  entry.textAt = static_cast<int32_t>(texts.size() - 1);
}

const std::string& PluginTrace::Text(const TraceEntry& entry) const {
  static const std::string none;
  return entry.textAt < 0 ? none : texts[static_cast<size_t>(entry.textAt)];
}

}  // namespace tamberlo::sim
