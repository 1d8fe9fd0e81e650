#include "host/native.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "sim/host/test_host.h"

namespace tamberlo {
namespace {

using sim::NativeCall;
using sim::TestHost;

constexpr NativeHash kProbe = 0x1234;

// Each argument type lands in its slot as the host expects.
TEST(NativeArguments, EncodeIntoSlots) {
  TestHost host;
  int32_t entity = 77;
  const char* text = "LITERAL_STRING";
  Invoke(kProbe, -1, 0xB04092F8u, 1.5f, -0.0f, true, false, int64_t{-1},
         uint64_t{0xFFFFFFFFFB62C5FC}, &entity, text);
  std::vector<sim::HostEvent> calls = host.CallsTo(kProbe);
  ASSERT_EQ(calls.size(), 1u);
  const std::vector<uint64_t> expected = {
      0x00000000FFFFFFFFull,                 // negative 32-bit: zero-extended
      0x00000000B04092F8ull,                 // unsigned 32-bit hash
      0x000000003FC00000ull,                 // 1.5f bit pattern, low half
      0x0000000080000000ull,                 // -0.0f keeps its sign bit
      1,                                     // true
      0,                                     // false
      0xFFFFFFFFFFFFFFFFull,                 // -1 as a 64-bit value: all ones
      0xFFFFFFFFFB62C5FCull,                 // 64-bit value pushed whole
      reinterpret_cast<uintptr_t>(&entity),  // pointer fills the slot
      reinterpret_cast<uintptr_t>(text),
  };
  EXPECT_EQ(calls[0].args, expected);
}

struct ResultCase {
  const char* name;
  uint64_t slot0;
  int32_t asInt;
  uint32_t asUInt;
  bool asBool;
};

// 32-bit results are read from the low half of slot 0 only.
TEST(NativeResults, ReadLowHalfOfSlotZero) {
  const ResultCase cases[] = {
      {"negative", 0xDEADBEEFFFFFFFF1ull, -15, 0xFFFFFFF1u, true},
      {"high half only", 0x1234567800000000ull, 0, 0, false},
      {"one", 1, 1, 1, true},
  };
  TestHost host;
  for (const ResultCase& c : cases) {
    host.Returns64(kProbe, c.slot0);
    EXPECT_EQ(Invoke<int32_t>(kProbe), c.asInt) << c.name;
    EXPECT_EQ(Invoke<uint32_t>(kProbe), c.asUInt) << c.name;
    EXPECT_EQ(Invoke<bool>(kProbe), c.asBool) << c.name;
    EXPECT_EQ(Invoke<uint64_t>(kProbe), c.slot0) << c.name;
    EXPECT_EQ(Invoke<int64_t>(kProbe), static_cast<int64_t>(c.slot0)) << c.name;
  }
}

TEST(NativeResults, FloatAndVector) {
  TestHost host;
  host.Returns64(kProbe, 0xFFFFFFFF00000000ull | 0xC2600000u);  // -56.0f with junk above
  EXPECT_EQ(Invoke<float>(kProbe), -56.0f);

  host.On(kProbe, [](NativeCall& call) { call.ReturnVector({12.5f, -56.0f, 0.25f}); });
  Vector3 v = Invoke<Vector3>(kProbe);
  EXPECT_EQ(v.x, 12.5f);
  EXPECT_EQ(v.y, -56.0f);
  EXPECT_EQ(v.z, 0.25f);
}

TEST(NativeResults, VectorTakesEachFloatFromItsOwnSlot) {
  TestHost host;
  host.On(kProbe, [](NativeCall& call) {
    // Three slots, each float in the low half and junk in the high half.
    const float parts[3] = {1.0f, 2.0f, 3.0f};
    uint64_t slots[3];
    for (int i = 0; i < 3; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &parts[i], 4);
      slots[i] = 0xAAAAAAAA00000000ull | bits;
    }
    Vector3 v;
    std::memcpy(&v, slots, sizeof v);
    call.ReturnVector(v);
  });
  Vector3 v = Invoke<Vector3>(kProbe);
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(v.z, 3.0f);
}

TEST(NativeCalls, UnknownNativeAnswersZeroAndIsCounted) {
  TestHost host;
  EXPECT_EQ(Invoke<int32_t>(0xABCDEF), 0);
  EXPECT_EQ(host.UnknownNatives().at(0xABCDEF), 1u);
}

}  // namespace
}  // namespace tamberlo
