// tamberlo-sim as a user runs it: its options, its summary and the files it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "sim/host/game_dir.h"
#include "sim/run/simulation.h"
#include "tests/run_command.h"

namespace tamberlo::sim {
namespace {

using ::testing::HasSubstr;

// Runs the tool with `arguments`; its output and exit status.
std::pair<std::string, int> RunTool(const std::string& arguments) {
  return RunCommand(std::string(TAMBERLO_SIM_PATH) + " " + arguments);
}

TEST(TamberloSim, HelpDocumentsEveryOption) {
  auto [help, status] = RunTool("--help");
  EXPECT_EQ(status, 0);
  for (const char* option : {"--minutes", "--fps", "--seed", "--settings", "--game-dir", "--svg",
                             "--json", "--log-tail", "config/Horses.dat"}) {
    EXPECT_THAT(help, HasSubstr(option));
  }
}

TEST(TamberloSim, WritesTheSummaryMapAndJsonAndRepeatsARunForTheSameSeed) {
  GameDir scratch;
  std::string dir = scratch.Path().string();
  auto run = [&dir](const std::string& name) {
    return RunTool("--minutes 3 --fps 30 --seed 5 --game-dir " + dir + "/" + name + " --svg " +
                   dir + "/" + name + ".svg --json " + dir + "/" + name + ".json --log-tail 3");
  };
  auto [summary, status] = run("a");
  ASSERT_EQ(status, 0) << summary;
  EXPECT_THAT(summary, HasSubstr("0:03:00  (5400 ticks"));
  EXPECT_THAT(summary, HasSubstr("ped-created events"));
  EXPECT_THAT(summary, HasSubstr("natives per pass"));
  EXPECT_THAT(summary, HasSubstr(dir + "/a/Tamberlo/Log.log"));
  EXPECT_THAT(summary, HasSubstr("--- last lines of the log ---"));

  nlohmann::json a = nlohmann::json::parse(*ReadFileBytes(dir + "/a.json"));
  EXPECT_EQ(a["ticks"], 5400);
  EXPECT_EQ(a["fps"], 30.0);
  EXPECT_EQ(a["seed"], 5);
  EXPECT_TRUE(a["unknownNatives"].empty());
  std::string svg = *ReadFileBytes(dir + "/a.svg");
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);

  ASSERT_EQ(run("b").second, 0);
  nlohmann::json b = nlohmann::json::parse(*ReadFileBytes(dir + "/b.json"));
  for (const char* figure : {"pedCreatedEvents", "wildHorses", "eventsExamined", "spawnDecisions",
                             "horsesCreated", "nativesPerPassMax", "distanceRidden"}) {
    EXPECT_EQ(a[figure], b[figure]) << figure;
  }
}

TEST(TamberloSim, RefusesASettingsFileThatDoesNotExist) {
  auto [output, status] = RunTool("--settings /nonexistent/Horses.dat");
  EXPECT_NE(status, 0);
  EXPECT_THAT(output, HasSubstr("/nonexistent/Horses.dat"));
}

}  // namespace
}  // namespace tamberlo::sim
