#include "sim/world/jenkins_hash.h"

#include <gtest/gtest.h>

namespace tamberlo::sim {
namespace {

TEST(JenkinsHash, KnownNames) {
  // "bigvalley" is the district key 0x3108C492; letters fold to lower case.
  EXPECT_EQ(JenkinsHash("bigvalley"), 0x3108C492u);
  EXPECT_EQ(JenkinsHash("BigValley"), 0x3108C492u);
  EXPECT_EQ(JenkinsHash(""), 0u);
}

}  // namespace
}  // namespace tamberlo::sim
