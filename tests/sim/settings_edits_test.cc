// tamberlo-sim --edit: Horses.dat saved while the simulated game runs, what
// the plugin made of each edit, and the spawns of each stretch between them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/settings_watch.h"
#include "sim/host/game_dir.h"
#include "sim/run/simulation.h"
#include "tests/run_command.h"

namespace tamberlo::sim {
// Named, not anonymous: a unity batch may hold the tool tests beside it, with
// helpers of the same names.
namespace settings_edits_test {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

std::pair<std::string, int> RunTool(const std::string& arguments) {
  return RunCommand(std::string(TAMBERLO_SIM_PATH) + " " + arguments);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A good edit, another saved within the same second, and a malformed one:
// the summary and the JSON tell each edit's fate and each stretch's spawns.
TEST(TamberloSimEdits, TellEachEditAndTheSpawnsBetweenThem) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "start.dat",
             "spawn_frequency=0\nhorse_models=a_c_horse_morgan_bay\n");
  WriteBytes(scratch.Path() / "soon.dat",
             "spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n");
  WriteBytes(scratch.Path() / "good.dat", "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\n");
  WriteBytes(scratch.Path() / "bad.dat", "spawn_frequency=0\nhorse_models\n");
  auto [output, status] =
      RunTool("--minutes 9 --seed 3 --settings " + dir + "/start.dat --edit 6:" + dir +
              "/bad.dat --edit 3:" + dir + "/soon.dat --edit 3.0001:" + dir + "/good.dat --json " +
              dir + "/run.json");
  ASSERT_EQ(status, 0) << output;
  EXPECT_THAT(output, HasSubstr("edit at 0:03:00  " + dir +
                                "/soon.dat: not seen: replaced by the next edit before the "
                                "plugin looked"));
  EXPECT_THAT(output,
              HasSubstr("edit at 0:03:00  " + dir + "/good.dat: taken: " + kSettingsReadAgain +
                        kSettingsReadAgainFrequency + "1" + kSettingsReadAgainModels + "1"));
  EXPECT_THAT(output, HasSubstr("edit at 0:06:00  " + dir +
                                "/bad.dat: kept: " + std::string(kSettingsKeptMalformed)));
  EXPECT_THAT(output, ContainsRegex("0:06:00 to 0:09:00  settings of .*/good.dat, "
                                    "spawn_frequency 1: "));
  EXPECT_THAT(output, HasSubstr("notifications shown                 1"));

  nlohmann::json json = nlohmann::json::parse(*ReadFileBytes(dir + "/run.json"));
  ASSERT_EQ(json["edits"].size(), 3u);
  EXPECT_EQ(json["edits"][0]["outcome"], "not seen");
  EXPECT_EQ(json["edits"][1]["outcome"], "taken");
  EXPECT_EQ(json["edits"][2]["outcome"], "kept");
  EXPECT_EQ(json["edits"][2]["gameSeconds"], 360.0);
  const nlohmann::json& stretches = json["stretches"];
  ASSERT_EQ(stretches.size(), 4u);
  uint64_t decisions = 0;
  for (const nlohmann::json& stretch : stretches)
    decisions += stretch["spawnDecisions"].get<uint64_t>();
  EXPECT_EQ(decisions, json["spawnDecisions"]);
  // Before the edits none spawns; after the good one every examined wild
  // horse does, and the malformed one changes nothing of that.
  EXPECT_EQ(stretches[0]["spawnFrequency"], 0.0);
  EXPECT_EQ(stretches[0]["spawnDecisions"], 0);
  EXPECT_EQ(stretches[3]["spawnFrequency"], 1.0);
  EXPECT_GT(stretches[3]["wildHorsesExamined"], 0);
  EXPECT_EQ(stretches[3]["spawnDecisions"], stretches[3]["wildHorsesExamined"]);
}

TEST(TamberloSimEdits, RefusesAnEditItCannotMake) {
  struct Case {
    const char* arguments;
    int status;
    const char* line;  // a regular expression
  };
  const Case cases[] = {
      {"--edit 1", 2, "--edit: \"1\" is not MINUTES:FILE"},
      {"--edit 0:{dir}/good.dat", 2,
       "--edit: 0 is out of range; give a number above 0 and at most 2"},
      {"--edit 3:{dir}/good.dat", 2, "--edit: 3 is out of range"},
      {"--edit 1:{dir}/none.dat", 2, "--edit: \".*/none.dat\" is not an existing file"},
      // A user's own Horses.dat is replaced for good only when asked.
      {"--game-dir {dir}/game --edit 1:{dir}/good.dat", 2,
       "--edit would replace the Horses.dat of .*/game for good; add --force"},
  };
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "good.dat", "spawn_frequency=1\n");
  fs::create_directories(scratch.Path() / "game" / "Tamberlo");
  WriteBytes(scratch.Path() / "game" / "Tamberlo" / "Horses.dat", "spawn_frequency=0.5\n");
  for (const Case& c : cases) {
    std::string arguments = "--minutes 2 " + WithDir(c.arguments, dir);
    SCOPED_TRACE(arguments);
    auto [output, status] = RunTool(arguments);
    EXPECT_EQ(status, c.status) << output;
    EXPECT_THAT(output, ContainsRegex(c.line));
  }
  EXPECT_EQ(*ReadFileBytes(scratch.Path() / "game" / "Tamberlo" / "Horses.dat"),
            "spawn_frequency=0.5\n");
}

}  // namespace settings_edits_test
}  // namespace tamberlo::sim
