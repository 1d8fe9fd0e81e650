// The end-to-end scenarios on the Linux build of the plugin; the Wine runner
// runs the same ones on the Windows build.
#include <gtest/gtest.h>

#include <ostream>

#include "sim/scenarios/scenario.h"

namespace tamberlo::sim {

// Names the scenario in gtest's messages.
void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

namespace {

class PluginScenarioTest : public testing::TestWithParam<Scenario> {};

TEST_P(PluginScenarioTest, Passes) {
  Checks checks;
  GetParam().run(TAMBERLO_MODULE_PATH, checks);
  for (const std::string& failure : checks.Failures()) ADD_FAILURE() << failure;
  EXPECT_TRUE(checks.Passed());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, PluginScenarioTest, testing::ValuesIn(PluginScenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tamberlo::sim
