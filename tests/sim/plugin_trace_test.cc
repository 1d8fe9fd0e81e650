#include "sim/record/plugin_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamberlo::sim {
namespace {

// Each entry reads back its own text; a run of the same text is kept once, as
// a flood of events asks NameHash of one name thousands of times a pass.
TEST(PluginTrace, TextsReadBackAndARunIsKeptOnce) {
  PluginTrace trace;
  // Neighbours of one length that differ: a run is told by the text, not its size.
  const std::vector<std::string> said = {
      "EVENT_PED_CREATED", "EVENT_PED_CREATED", "EVENT_PED_REMOVED", "A_C_Horse_Morgan", "",
      "EVENT_PED_CREATED"};
  for (const std::string& text : said)
    trace.SetText(trace.Add(TraceEntry::Kind::kNative, 1, 0), text);
  TraceEntry untexted = trace.Add(TraceEntry::Kind::kNative, 2, 0);
  for (size_t i = 0; i < said.size(); ++i) EXPECT_EQ(trace.Text(trace.entries[i]), said[i]) << i;
  EXPECT_EQ(trace.Text(untexted), "");
  EXPECT_EQ(trace.texts.size(), 5u);
  trace.Clear();
  trace.SetText(trace.Add(TraceEntry::Kind::kNative, 3, 0), "EVENT_PED_CREATED");
  EXPECT_EQ(trace.Text(trace.entries[0]), "EVENT_PED_CREATED");
}

}  // namespace
}  // namespace tamberlo::sim
