/*
 * Checks the vector helpers, the queries about entities, PointAround, NameHash and PositionText.
 * Most tests attach a HostedGame to a TestHost, place entities or queue random numbers in its
 * state, call the helper, and then read the recorded native calls to check the arguments as well
 * as the result. Floats are compared by value, by tolerance or by bit pattern, depending on how
 * exact the result must be.
 */
#include "shared/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "shared/name_hash.h"
#include "shared/player.h"
#include "sim/host/attach_game.h"
#include "sim/host/test_host.h"
#include "tests/float_bits.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::NativeCall;
using sim::TestHost;

TEST(VectorArithmetic, ScaleAndAddComponentwise) {
  struct Case {
    Vector3 a, b;
    float f;
    Vector3 scaled, sum;
  };
  const Case cases[] = {
      {{1, 2, 3}, {10, 20, 30}, 2.0f, {2, 4, 6}, {11, 22, 33}},
      {{-1.5f, 0, 4}, {1.5f, -2, -4}, -0.5f, {0.75f, -0.0f, -2}, {0, -2, 0}},
  };
  for (const Case& c : cases) {
    Vector3 s = ScaleVector(c.a, c.f);
    // Compared by value, where -0.0f equals 0.0f, so the sign of a zero is not checked.
    EXPECT_EQ(s.x, c.scaled.x);
    EXPECT_EQ(s.y, c.scaled.y);
    EXPECT_EQ(s.z, c.scaled.z);
    Vector3 sum = AddVectors(c.a, c.b);
    EXPECT_EQ(sum.x, c.sum.x);
    EXPECT_EQ(sum.y, c.sum.y);
    EXPECT_EQ(sum.z, c.sum.z);
  }
}

TEST(EntityQueries, PositionAndDirectionAskTheHost) {
  TestHost host;
  sim::HostedGame world(host);
  world.state.Place(7, {7.0f, 2.0f, 3.0f});
  world.state.Place(42, {42.0f, 2.0f, 3.0f});
  world.state.SetDirection(9, {0.0f, 1.0f, 0.0f});
  // PlayerPosition asks about whichever entity PlayerPed holds; x = 42 tells its answer from that
  // of entity 7.
  PlayerPed = 42;
  EXPECT_EQ(EntityPosition(7).x, 7.0f);
  EXPECT_EQ(PlayerPosition().x, 42.0f);
  EXPECT_EQ(EntityDirection(9).y, 1.0f);

  std::vector<sim::HostEvent> positions = host.CallsTo(kEntityPosition);
  ASSERT_EQ(positions.size(), 2u);
  // The entity comes first, then 1 and 0 for the native's alive and real arguments.
  EXPECT_EQ(positions[0].args, (std::vector<uint64_t>{7, 1, 0}));
  EXPECT_EQ(positions[1].args, (std::vector<uint64_t>{42, 1, 0}));
  EXPECT_EQ(host.CallsTo(kEntityForward).at(0).args, (std::vector<uint64_t>{9}));
}

TEST(EntityQueries, DistancePassesEntityThenPointThenOne) {
  TestHost host;
  sim::HostedGame world(host);
  world.state.Place(5, {1.0f, -2.0f, 3.5f});
  // The differences are 11.5, -54 and -3.25; their signs do not matter to the length.
  EXPECT_FLOAT_EQ(DistanceToEntity({12.5f, -56.0f, 0.25f}, 5), std::hypot(11.5f, 54.0f, 3.25f));
  std::vector<sim::HostEvent> calls = host.CallsTo(kDistance);
  ASSERT_EQ(calls.size(), 1u);
  // The entity's position goes first although the point is the helper's first parameter. The last
  // 1 makes the height count.
  EXPECT_EQ(calls[0].args,
            (std::vector<uint64_t>{FloatBits(1.0f), FloatBits(-2.0f), FloatBits(3.5f),
                                   FloatBits(12.5f), FloatBits(-56.0f), FloatBits(0.25f), 1}));
}

// Rotation angles in degrees (x, pitch, heading) to a unit direction; the
// rotation's x is not used.
TEST(EntityQueries, RotationDirection) {
  struct Case {
    Vector3 rotation;
    Vector3 direction;
  };
  // A positive pitch points down: 90 gives z = -1, while -30 gives x = cos 30 = 0.866 and z = 0.5.
  // Heading turns from x towards y, so 90 gives y = 1.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}},    {{45, 0, 0}, {1, 0, 0}},  {{0, 0, 90}, {0, 1, 0}},
      {{0, 0, 180}, {-1, 0, 0}}, {{0, 90, 0}, {0, 0, -1}}, {{0, -30, 0}, {0.8660254f, 0, 0.5f}},
  };
  TestHost host;
  sim::HostedGame world(host);
  // Set before the object is placed, so that the object gets handle 3, the one the loop turns and
  // asks about.
  world.state.SetNextHandle(3);
  world.state.PlaceObject(0xA43D9FE4, {0.0f, 0.0f, 0.0f});
  for (const Case& c : cases) {
    world.state.SetRotation(3, c.rotation);
    Vector3 d = RotationDirection(3);
    // A tolerance is needed because the sine and cosine of angles converted from degrees seldom
    // come out as exact zeros.
    EXPECT_NEAR(d.x, c.direction.x, 1e-6) << c.rotation.y << " " << c.rotation.z;
    EXPECT_NEAR(d.y, c.direction.y, 1e-6) << c.rotation.y << " " << c.rotation.z;
    EXPECT_NEAR(d.z, c.direction.z, 1e-6) << c.rotation.y << " " << c.rotation.z;
  }
  EXPECT_EQ(host.CallsTo(kEntityRotation).at(0).args, (std::vector<uint64_t>{3, 2}));
}

TEST(PointAround, AsksForAFractionAndStepsAroundTheCircle) {
  struct Case {
    float draw;  // the host's random float in [0, 1)
    float distance;
    Vector3 center;
    float x, y, z;  // expected, exactly
  };
  // Half a turn uses 3.14159, not pi: the sine is 2.65358972e-06, not ~0.
  // z is center.z + 0.3 added in double: 1.11f gives 1.40999997f, where a
  // float sum would give 1.41000009f.
  const Case cases[] = {
      {0.0f, 4.0f, {10, 20, 1.11f}, 14.0f, 20.0f, 1.40999997f},
      {0.5f, 1.0f, {0, 0, 0}, -1.0f, 2.65358972e-06f, 0.3f},
      {0.25f, 3.0f, {0, 0, -5}, 3.98038458e-06f, 3.0f, -4.69999981f},
  };
  TestHost host;
  sim::HostedGame world(host);
  for (const Case& c : cases) {
    world.state.QueueRandomFloats({c.draw});
    Vector3 p = PointAround(c.center, c.distance);
    // Comparing bits catches a change in the last digit, such as a more precise pi or a sum done
    // in float instead of double.
    EXPECT_EQ(FloatBits(p.x), FloatBits(c.x)) << c.draw << ": " << p.x;
    EXPECT_EQ(FloatBits(p.y), FloatBits(c.y)) << c.draw << ": " << p.y;
    EXPECT_EQ(FloatBits(p.z), FloatBits(c.z)) << c.draw << ": " << p.z;
  }
  std::vector<sim::HostEvent> calls = host.CallsTo(kRandomFloat);
  ASSERT_EQ(calls.size(), 3u);
  // The host is asked for a fraction from 0 to 1, not for an angle; PointAround turns it into one.
  // Three calls for three points means one draw each.
  EXPECT_EQ(calls[0].args, (std::vector<uint64_t>{FloatBits(0.0f), FloatBits(1.0f)}));
}

TEST(PointAround, LiesAtTheDistanceInTheHorizontalPlane) {
  TestHost host;
  sim::HostedGame world(host);
  for (float draw : {0.1f, 0.37f, 0.66f, 0.9999f}) {
    world.state.QueueRandomFloats({draw});
    Vector3 center{-300.5f, 812.25f, 40.0f};
    Vector3 p = PointAround(center, 9.0f);
    // Floats near 812 lie about 0.00006 apart, so the distance cannot be expected to be exact; z
    // does not depend on the draw and is.
    EXPECT_NEAR(std::hypot(p.x - center.x, p.y - center.y), 9.0, 1e-3) << draw;
    EXPECT_EQ(p.z, static_cast<float>(40.0 + 0.3)) << draw;
  }
}

// The host's answer as it comes, a negative one included.
TEST(NameHash, HandsTheTextToTheHost) {
  TestHost host;
  host.On(kNameHash, [](NativeCall& call) {
    // Any other text would answer 5, so the result also shows that the right name arrived.
    call.ReturnInt(std::strcmp(call.TextArg(0), "EVENT_PED_CREATED") == 0 ? -1 : 5);
  });
  const char* name = "EVENT_PED_CREATED";
  EXPECT_EQ(NameHash(name), 0xFFFFFFFFu);
  // The argument is the caller's own pointer, not the address of a copy.
  EXPECT_EQ(host.CallsTo(kNameHash).at(0).args,
            (std::vector<uint64_t>{reinterpret_cast<uintptr_t>(name)}));
}

TEST(PositionText, WritesLikeADefaultStream) {
  struct Case {
    Vector3 v;
    const char* text;
  };
  // A default stream writes six significant digits and drops trailing zeros. It turns to an
  // exponent from 1e+06 up and below 0.0001, so 100000 stays plain while 999999.5 rounds up to
  // 1e+06.
  const Case cases[] = {
      {{12.5f, -56.0f, 0.25f}, "12.5,-56,0.25"},
      {{123.456789f, -0.0f, 100000.0f}, "123.457,-0,100000"},
      {{1234567.0f, 0.0001f, 0.00001f}, "1.23457e+06,0.0001,1e-05"},
      {{-2746.98f, 999999.5f, 0.1f}, "-2746.98,1e+06,0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(PositionText(c.v), c.text);
}

}  // namespace
}  // namespace tamberlo
