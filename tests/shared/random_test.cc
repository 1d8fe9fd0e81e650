/*
 * Checks the random helpers against a fake host: a test queues the integers the host's random
 * native gives back, and the host's call log shows which range a helper asked for. The HostedGame
 * holds that queue, so it is attached before the first draw.
 */
#include "shared/random.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::TestHost;

TEST(RandomInt, AsksTheHostForLowUpToHigh) {
  TestHost host;
  sim::HostedGame world(host);
  // -7 lies outside 3 to 10, so only passing the draw through unchanged can give it.
  world.state.QueueRandomInts({-7});
  EXPECT_EQ(RandomInt(3, 10), -7);
  EXPECT_EQ(host.CallsTo(kRandomInt).at(0).args, (std::vector<uint64_t>{3, 10}));
}

TEST(RandomFloat, StepsOfOneTenThousandthBelowOne) {
  TestHost host;
  sim::HostedGame world(host);
  world.state.QueueRandomInts({0, 9999, 5000});
  EXPECT_EQ(RandomFloat(), 0.0f);
  EXPECT_EQ(host.CallsTo(kRandomInt).at(0).args, (std::vector<uint64_t>{0, 10000}));

  // A draw n becomes n / 10000: the highest, 9999, gives 0.9999, still below one.
  float top = RandomFloat();
  EXPECT_LT(top, 1.0f);
  EXPECT_FLOAT_EQ(top, 0.9999f);

  EXPECT_FLOAT_EQ(RandomFloat(), 0.5f);
}

TEST(RandomElement, EmptyListDrawsNothing) {
  TestHost host;
  std::vector<std::string> empty;
  EXPECT_EQ(RandomElement(empty), nullptr);
  EXPECT_EQ(host.NativeCount(), 0u);
}

TEST(RandomElement, GivesTheListsOwnText) {
  TestHost host;
  sim::HostedGame world(host);
  world.state.QueueRandomInts({0, 2});
  std::vector<std::string> one = {"A_C_Horse_Arabian_White"};
  // Addresses are compared, so a copy of the text would fail.
  EXPECT_EQ(RandomElement(one), &one[0]);

  std::vector<std::string> three = {"a", "b", "c"};
  EXPECT_EQ(RandomElement(three), &three[2]);
  EXPECT_EQ(host.CallsTo(kRandomInt).back().args, (std::vector<uint64_t>{0, 3}));
}

TEST(RandomElement, DrawOutsideTheListThrowsOutOfRange) {
  TestHost host;
  sim::HostedGame world(host);
  std::vector<std::string> two = {"a", "b"};
  for (int32_t draw : {-1, 2, 1000}) {
    world.state.QueueRandomInts({draw});
    EXPECT_THROW(RandomElement(two), std::out_of_range) << draw;
  }
}

}  // namespace
}  // namespace tamberlo
