// The test host's native fault: a run of calls that answer 0 and are not
// carried out, counted from the moment the fault is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/native.h"
#include "sim/host/test_host.h"

namespace tamberlo {
namespace {

using sim::NativeCall;
using sim::NativeFault;
using sim::TestHost;

constexpr NativeHash kA = 0xA1;
constexpr NativeHash kB = 0xB2;

TEST(NativeFault, FailsTheChosenCallsOnly) {
  struct Case {
    const char* name;
    NativeFault fault;
    std::vector<NativeHash> calls;
    std::string failed;  // one mark a call: x failed, . answered
  };
  const Case cases[] = {
      {"the 3rd once", NativeFault::Once(3), {kA, kA, kB, kA, kB}, "..x.."},
      {"the 1st once", NativeFault::Once(1), {kB, kA, kA}, "x.."},
      {"from the 2nd on", NativeFault::FromThenOn(2), {kA, kB, kA, kB}, ".xxx"},
      {"always", NativeFault::Always(), {kA, kB, kA}, "xxx"},
      {"two from the 2nd", {2, 2, 0}, {kA, kA, kA, kA, kA}, ".xx.."},
      {"the 2nd of B once", NativeFault::Once(2, kB), {kB, kA, kA, kB, kB}, "...x."},
      {"B always", NativeFault::Always(kB), {kA, kB, kA, kB}, ".x.x"},
      {"past the last call", NativeFault::Once(9), {kA, kA}, ".."},
  };
  for (const Case& c : cases) {
    TestHost host;
    int handled = 0;
    for (NativeHash hash : {kA, kB}) {
      host.On(hash, [&handled](NativeCall& call) {
        ++handled;
        call.ReturnInt(7);
      });
    }
    Invoke<int32_t>(kA);  // before the fault: not counted
    host.SetFault(c.fault);
    std::string failed;
    for (NativeHash hash : c.calls) failed += Invoke<int32_t>(hash) == 0 ? 'x' : '.';
    EXPECT_EQ(failed, c.failed) << c.name;

    // A failed call reaches no handler and is marked in the timeline.
    size_t failures = static_cast<size_t>(std::count(failed.begin(), failed.end(), 'x'));
    EXPECT_EQ(static_cast<size_t>(handled), 1 + c.calls.size() - failures) << c.name;
    EXPECT_EQ(host.FailedNatives(), failures) << c.name;
    std::string marked;
    for (size_t i = 1; i < host.Events().size(); ++i) marked += host.Events()[i].failed ? 'x' : '.';
    EXPECT_EQ(marked, c.failed) << c.name;
  }
}

// A failed call answers 0 in every result slot, a vector included.
TEST(NativeFault, FailedCallAnswersZeroInEverySlot) {
  TestHost host;
  host.ReturnsVector(kA, {1.0f, 2.0f, 3.0f});
  host.SetFault(NativeFault::Once(1));
  Vector3 v = Invoke<Vector3>(kA);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(Invoke<Vector3>(kA).z, 3.0f);
}

// Setting a fault again starts its count afresh; clearing it ends it.
TEST(NativeFault, SetAgainCountsAfreshAndClearEnds) {
  TestHost host;
  host.ReturnsInt(kA, 5);
  host.SetFault(NativeFault::Once(2));
  EXPECT_EQ(Invoke<int32_t>(kA), 5);
  host.SetFault(NativeFault::Once(2));
  EXPECT_EQ(Invoke<int32_t>(kA), 5);
  EXPECT_EQ(Invoke<int32_t>(kA), 0);
  host.SetFault(NativeFault::Always());
  host.ClearFault();
  EXPECT_EQ(Invoke<int32_t>(kA), 5);
}

}  // namespace
}  // namespace tamberlo
