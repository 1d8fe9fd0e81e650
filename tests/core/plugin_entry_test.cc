/*
 * Calls PluginEntry with attach (1), detach (0) and other reason codes, and compares the events
 * the test host recorded, in order, with those expected.
 */
#include "core/plugin_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/script_main.h"
#include "shared/keyboard.h"
#include "sim/host/test_host.h"

namespace tamberlo {
namespace {

using EventKind = sim::HostEvent::Kind;

TEST(PluginEntry, AttachRegistersDetachUnregistersOthersDoNothing) {
  // Only its address is used, as the module handle that the host should receive.
  int module = 0;
  struct Case {
    uint32_t reason;
    std::vector<EventKind> events;
  } cases[] = {
      {1, {EventKind::kScriptRegister, EventKind::kKeyboardRegister}},
      {0, {EventKind::kScriptUnregister, EventKind::kKeyboardUnregister}},
      {2, {}},
      {3, {}},
      {0xFFFFFFFF, {}},
  };
  for (const Case& c : cases) {
    // A new host for each case keeps the events of one call out of the next.
    sim::TestHost host;
    EXPECT_EQ(PluginEntry(&module, c.reason), 1) << c.reason;
    std::vector<EventKind> kinds;
    for (const sim::HostEvent& event : host.Events()) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, c.events) << c.reason;
    if (c.reason == 1) {
      EXPECT_EQ(host.ScriptModule(), &module);
      EXPECT_EQ(host.Keyboard(), &OnKeyboardMessage);
    }
  }
}

}  // namespace
}  // namespace tamberlo
