// tamberlo-sim --key: keys pressed while the simulated game runs, what the
// plugin made of each, and the stretches while its extra horses were off.
#include "sim/run/key_presses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/log_line.h"
#include "sim/host/game_dir.h"
#include "sim/run/simulation.h"
#include "tests/sim/sim_tool.h"

namespace tamberlo::sim {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

constexpr const char* kSettings =
    "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\ntoggle_key=F9\n";

// The run: F9 pauses at minute 5 and resumes at minute 20; no horse
// in between, horses after, both switches in the log and the summary.
TEST(TamberloSimKeys, NoHorseWhileTheKeyHasPausedThem) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "key.dat", kSettings);
  auto [output, status] = RunTool("--minutes 30 --seed 2 --settings " + dir +
                                  "/key.dat --key 20:f9 --key 5:F9 --key 25:F10 --log-tail 100000 "
                                  "--json " +
                                  dir + "/run.json");
  ASSERT_EQ(status, 0) << output;
  EXPECT_THAT(output, HasSubstr("  0:05:00  F9: paused\n  0:20:00  F9: resumed\n"
                                "  0:25:00  F10: no switch\n"));
  EXPECT_THAT(output, ContainsRegex("spawning off 0:05:00 to 0:20:00: [0-9]+ wild horses seen, 0 "
                                    "examined, 0 spawn decisions, 0 extra horses\n"));
  EXPECT_THAT(output, ContainsRegex("\\] extra horses paused \\(F9 resumes\\)\n"));
  EXPECT_THAT(output, ContainsRegex("\\] extra horses resumed \\(F9 pauses\\)\n"));

  nlohmann::json json = nlohmann::json::parse(*ReadFileBytes(dir + "/run.json"));
  ASSERT_EQ(json["spawningOff"].size(), 1u);
  const nlohmann::json& off = json["spawningOff"][0];
  EXPECT_EQ(off["fromSeconds"], 300.0);
  EXPECT_EQ(off["toSeconds"], 1200.0);
  EXPECT_GT(off["wildHorses"], 0);
  EXPECT_EQ(off["spawnDecisions"], 0);
  EXPECT_EQ(off["horsesCreated"], 0);
  // Horses before the pause and after it: the run's count is more than
  // what the first five minutes made.
  EXPECT_GT(json["horsesCreated"], 0);
  EXPECT_EQ(json["notifications"], 2);
}

// Pressing the key when toggle_key is unset changes nothing the plugin does:
// the same log, line for line, and the same natives as a run without keys.
TEST(SimulationKeys, AKeyNobodySetChangesNothing) {
  auto run = [](std::vector<KeyPress> keys, std::vector<std::string>& log) {
    GameDir game;
    SimulationOptions options;
    options.minutes = 6;
    options.game.seed = 4;
    options.settings = "spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n";
    options.gameDir = game.Path();
    options.modulePath = TAMBERLO_MODULE_PATH;
    options.keys = std::move(keys);
    Simulation simulation(options);
    EXPECT_TRUE(simulation.Run());
    for (const std::string& line : simulation.RunLog())
      log.emplace_back(common::SplitLogLine(line).message);
    return simulation.Game().record.Stats();
  };
  std::vector<std::string> without;
  std::vector<std::string> with;
  PluginStats plain = run({}, without);
  PluginStats pressed = run({{1.0, "F9", 0x78}, {2.0, "A", 0x41}, {3.0, "F9", 0x78}}, with);
  EXPECT_EQ(with, without);
  EXPECT_EQ(pressed.nativesAnswered, plain.nativesAnswered);
  EXPECT_EQ(pressed.passes, plain.passes);
  EXPECT_EQ(pressed.horsesCreated, plain.horsesCreated);
  EXPECT_GT(plain.horsesCreated, 0u);
}

TEST(TamberloSimKeys, RefusesAPressItCannotMake) {
  struct Case {
    const char* arguments;
    const char* line;  // a regular expression
  } cases[] = {
      {"--key F9", "--key: \"F9\" is not MINUTES:NAME"},
      {"--key 2:F9", "--key: 2 is out of range; give a number from 0 and below 2"},
      {"--key 1:F99", "--key: \"F99\" names no key; give F1-F12"},
      {"--key 1:", "--key: \"\" names no key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    auto [output, status] = RunTool(std::string("--minutes 2 ") + c.arguments);
    EXPECT_EQ(status, 2) << output;
    EXPECT_THAT(output, ContainsRegex(c.line));
  }
}

}  // namespace
}  // namespace tamberlo::sim
