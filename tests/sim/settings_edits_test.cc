// tamberlo-sim --edit: Horses.dat saved while the simulated game runs, what
// the plugin made of each edit, and the spawns of each stretch between them.
#include "sim/run/settings_edits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/settings_watch.h"
#include "sim/host/game_dir.h"
#include "sim/run/simulation.h"
#include "tests/run_command.h"
#include "tests/sim/sim_tool.h"

namespace tamberlo::sim {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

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
  // Taken, and kept, two to three seconds after the save.
  EXPECT_THAT(output, ContainsRegex("edit at 0:03:00  " + dir + "/good.dat: taken at 0:03:0[23]: " +
                                    kSettingsReadAgain + kSettingsReadAgainFrequency + "1" +
                                    kSettingsReadAgainModels + "1"));
  EXPECT_THAT(output, ContainsRegex("edit at 0:06:00  " + dir + "/bad.dat: kept at 0:06:0[23]: "));
  EXPECT_THAT(output, HasSubstr(": " + std::string(kSettingsKeptMalformed) + "\n"));
  EXPECT_THAT(output, ContainsRegex("0:03:00 to 0:03:0[23]  settings of start-up \\(from the save: "
                                    "the plugin told nothing of the edit\\), spawn_frequency 0: "));
  EXPECT_THAT(output, ContainsRegex("0:06:0[23] to 0:09:00  settings of .*/good.dat, "
                                    "spawn_frequency 1: "));
  // The stretch before the first edit, and the whole run judged only stretch by stretch.
  EXPECT_THAT(output, HasSubstr("0:00:00 to 0:03:00  settings of start-up, spawn_frequency 0: 0 "
                                "spawn decisions / "));
  EXPECT_THAT(output, ContainsRegex("spawn rate per examined wild horse .*: settings edited, see "
                                    "each stretch below\\)\n"));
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

// The plugin takes a save two to three seconds after it is made: the stretch
// of the new settings starts at the pass that took it, so that no decision
// of the old settings is credited to the new ones.
TEST(TamberloSimEdits, AStretchStartsWhereThePluginTookTheSave) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "on.dat", "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\n");
  WriteBytes(scratch.Path() / "off.dat", "spawn_frequency=0\nhorse_models=a_c_horse_morgan_bay\n");
  auto [output, status] =
      RunTool("--minutes 6 --seed 25 --settings " + dir + "/on.dat --edit 3:" + dir +
              "/off.dat --json " + dir + "/run.json");
  ASSERT_EQ(status, 0) << output;
  nlohmann::json json = nlohmann::json::parse(*ReadFileBytes(dir + "/run.json"));
  const nlohmann::json& edit = json["edits"][0];
  const nlohmann::json& stretches = json["stretches"];
  ASSERT_EQ(stretches.size(), 2u);
  ASSERT_TRUE(edit["toldSeconds"].is_number()) << output;
  double told = edit["toldSeconds"].get<double>();
  EXPECT_GE(told, 180.0 + SettingsWatch::kSettledAfterMs / 1000.0);
  EXPECT_LE(told,
            180.0 + (SettingsWatch::kSettledAfterMs + SettingsWatch::kLookEveryMs) / 1000.0 + 0.1);
  EXPECT_EQ(stretches[0]["toSeconds"], told);
  EXPECT_EQ(stretches[1]["fromSeconds"], told);
  EXPECT_FALSE(stretches[1]["startsAtSave"].get<bool>());
  // Every wild horse before the take spawns, none after it.
  EXPECT_EQ(stretches[0]["spawnDecisions"], stretches[0]["wildHorsesExamined"]);
  EXPECT_EQ(stretches[1]["spawnDecisions"], 0);
  EXPECT_GT(stretches[1]["wildHorsesExamined"], 0);
  EXPECT_EQ(stretches[0]["spawnDecisions"].get<uint64_t>(), json["spawnDecisions"].get<uint64_t>());
  EXPECT_THAT(output, ContainsRegex("0:03:0[23] to 0:06:00  settings of .*/off.dat, "
                                    "spawn_frequency 0: 0 spawn decisions / [1-9][0-9]* examined "
                                    "wild horses = 0.0000 \\(95% [0-9.]+ to [0-9.]+: within\\)"));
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
       "--edit: 0 is out of range; give a number above 0 and below 2"},
      {"--edit 3:{dir}/good.dat", 2, "--edit: 3 is out of range"},
      // Saved as the run ends, an edit would never be read.
      {"--edit 2:{dir}/good.dat", 2,
       "--edit: 2 is out of range; give a number above 0 and below 2 .*never read"},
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

// An edit's bytes, its file's name and the plugin's line on it reach the
// summary and the JSON as printable text, and the JSON stays valid.
TEST(TamberloSimEdits, AnEditOfAnyBytesGivesValidJson) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "b\xE4.dat",
             "spawn_frequency=\x1B[2J\nhorse_models=a_c_horse_b\xE4y\n");
  auto [out, status] =
      RunCommand("(" + std::string(TAMBERLO_SIM_PATH) + " --minutes 1 --edit 0.5:" + dir +
                 "/b\xE4.dat --json - 2>" + dir + "/summary.txt)");
  ASSERT_EQ(status, 0) << out;
  nlohmann::json json = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << out;
  EXPECT_EQ(json["edits"][0]["file"], dir + "/b\\xE4.dat");
  EXPECT_EQ(json["stretches"][1]["horseModels"][0], "a_c_horse_b\\xE4y");
  std::string summary = *ReadFileBytes(dir + "/summary.txt");
  EXPECT_THAT(summary, HasSubstr("spawn_frequency \"\\x1B[2J\" (no number)"));
  EXPECT_EQ(summary.find('\x1B'), std::string::npos);
}

// An edit whose game time rounds to the run's last tick is still saved, and
// told as one the plugin never looked at.
TEST(TamberloSimEdits, TellAnEditAtTheRunsLastTick) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  WriteBytes(scratch.Path() / "late.dat", "spawn_frequency=1\n");
  auto [output, status] = RunTool("--minutes 1 --fps 1 --edit 0.999:" + dir + "/late.dat");
  ASSERT_EQ(status, 0) << output;
  EXPECT_THAT(output, HasSubstr("edit at 0:01:00  " + dir +
                                "/late.dat: not seen: the plugin had not looked again when the "
                                "run ended"));
}

// The plugin tells an edit by the file's time and size: the simulator's own
// save moves the time on by the game time since the last save, and by a
// second at least, so that two saves of the same size within one game second
// still differ.
TEST(SimulationEdits, EverySaveMovesTheFileTimeOn) {
  GameDir game;
  game.WriteSettings("spawn_frequency=0\n");
  const fs::path file = game.PluginFolder() / "Horses.dat";
  const fs::file_time_type start = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, start);
  SimulationOptions options;
  options.minutes = 1;
  options.gameDir = game.Path();
  options.modulePath = TAMBERLO_MODULE_PATH;
  // 30 game seconds in, then one tick (1/60 s) later, of the same size.
  options.edits = {{0.5, "a.dat", "spawn_frequency=1\n"},
                   {0.5 + 1.0 / 3600.0, "b.dat", "spawn_frequency=2\n"}};
  Simulation simulation(options);
  ASSERT_TRUE(simulation.Run()) << simulation.Error();
  ASSERT_EQ(simulation.EditMarks().size(), 2u);
  EXPECT_EQ(*ReadFileBytes(file), "spawn_frequency=2\n");
  EXPECT_EQ(fs::last_write_time(file) - start, std::chrono::seconds(31));
}

// The plugin takes a save two to three seconds after it: the edit's mark of
// the take is the pass whose log tells it, and the stretches part there. In a
// world of a wild herd a second, the old settings (spawn_frequency 1) decide
// on wild horses between the save and the take; none of that is credited to
// the new ones (spawn_frequency 0).
TEST(SimulationEdits, TheStretchOfAnEditStartsAtThePassThatTookIt) {
  SimulationOptions options;
  options.minutes = 1;
  options.game.seed = 25;
  options.population.rates.wildHerds = 1.0;
  options.settings = "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\n";
  options.modulePath = TAMBERLO_MODULE_PATH;
  options.edits = {{0.5, "off.dat", "spawn_frequency=0\nhorse_models=a_c_horse_morgan_bay\n"}};
  Simulation simulation(options);
  ASSERT_TRUE(simulation.Run()) << simulation.Error();
  ASSERT_EQ(simulation.EditMarks().size(), 1u);
  const EditMark& mark = simulation.EditMarks()[0];
  ASSERT_TRUE(mark.told.has_value());
  const double fps = options.game.fps;
  EXPECT_GE(mark.told->tick - mark.saved.tick, SettingsWatch::kSettledAfterMs * fps / 1000.0);
  EXPECT_LE(mark.told->tick - mark.saved.tick,
            (SettingsWatch::kSettledAfterMs + SettingsWatch::kLookEveryMs) * fps / 1000.0 + 4);
  // The pass of the mark tells it.
  std::vector<std::string> log = simulation.RunLog();
  ASSERT_LT(mark.told->logLines, log.size());
  bool told = false;
  for (size_t i = mark.told->logLines; i < std::min(log.size(), mark.told->logLines + 5); ++i)
    told |= log[i].find(kSettingsReadAgain) != std::string::npos;
  EXPECT_TRUE(told);
  // Decisions of the old settings between the save and the take...
  ASSERT_GT(mark.told->stats.spawnAttempts, mark.saved.stats.spawnAttempts);
  // ...are the first stretch's, and none is the second's.
  EditsFigures figures = EditsFiguresOf(simulation);
  ASSERT_EQ(figures.stretches.size(), 2u);
  EXPECT_EQ(figures.stretches[0].spawnDecisions, mark.told->stats.spawnAttempts);
  EXPECT_EQ(figures.stretches[0].spawnDecisions, figures.stretches[0].wildHorsesExamined);
  EXPECT_GT(figures.stretches[1].wildHorsesExamined, 0u);
  EXPECT_EQ(figures.stretches[1].spawnDecisions, 0u);
  EXPECT_EQ(figures.stretches[1].fromSeconds, static_cast<double>(mark.told->tick) / fps);
  EXPECT_EQ(figures.edits[0].toldSeconds, figures.stretches[1].fromSeconds);
}

// What the plugin made of an edit: its last line on the file decides.
TEST(EditOutcome, TheLastLineOnTheFileDecides) {
  const std::string taken = std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency + "1" +
                            kSettingsReadAgainModels + "1";
  struct Case {
    std::vector<std::string> messages;
    bool lastEdit;
    bool pluginStopped;
    const char* outcome;
    std::string said;
  } cases[] = {
      {{}, false, false, "not seen", "replaced by the next edit before the plugin looked"},
      {{}, true, false, "not seen", "the plugin had not looked again when the run ended"},
      {{}, true, true, "not seen", "the plugin had stopped"},
      {{"creating horse: x at coords: 1,2,3", taken}, true, false, "taken", taken},
      // Caught half-saved, then read whole a second later.
      {{kSettingsKeptHalfSaved, taken}, false, false, "taken", taken},
      {{taken, kSettingsKeptMalformed}, false, false, "kept", kSettingsKeptMalformed},
  };
  for (const Case& c : cases) {
    EditFigures edit = EditOutcome(c.messages, c.lastEdit, c.pluginStopped);
    EXPECT_EQ(edit.outcome, c.outcome) << c.said;
    EXPECT_EQ(edit.said, c.said);
  }
}

// Each stretch's line: its figures, and a verdict that agrees with them.
TEST(EditsTable, EachStretchTellsItsFiguresAndVerdict) {
  PluginSettings half{true, "0.5", 0.5f, "", {"a_c_horse_morgan_bay"}};
  PluginSettings never{true, "0", 0.0f, "", {"a_c_horse_morgan_bay"}};
  PluginSettings often{true, "often", std::nullopt, "invalid stof argument", {}};
  PluginSettings always{true, "1", 1.0f, "", {"a_c_horse_morgan_bay"}};
  struct Case {
    PluginSettings settings;
    uint64_t examined, decisions, created;
    const char* line;  // a regular expression
  } cases[] = {
      {half, 18, 9, 9,
       "spawn_frequency 0.5: 9 spawn decisions / 18 examined wild horses = 0.5000 \\(95% "
       "[0-9.]+ to [0-9.]+: within\\), 9 extra horses\n"},
      {never, 18, 9, 9, ": OUTSIDE\\), 9 extra horses\n"},
      {often, 18, 0, 0,
       "spawn_frequency \"often\" \\(no number\\): 0 spawn decisions / 18 examined wild horses .*: "
       "no spawn_frequency in use\\), 0 extra horses\n"},
      {half, 0, 0, 0, "0 examined wild horses .*: no wild horse examined\\)"},
      {always, 1, 1, 1,
       "1 spawn decision / 1 examined wild horse = 1.0000 \\(95% [0-9.]+ to 1.0000: within\\), "
       "1 extra horse\n"},
  };
  for (const Case& c : cases) {
    EditsFigures figures;
    // Saved at 0:01:00, taken two seconds later.
    figures.edits = {{60.0, "new.dat", "taken", "settings read again", 62.0}};
    figures.stretches = {
        {0.0, 62.0, "start-up", half, 4, 2, 2, false},
        {62.0, 120.0, "new.dat", c.settings, c.examined, c.decisions, c.created, false}};
    std::string table = EditsTable(figures);
    EXPECT_THAT(table, HasSubstr("  0:00:00 to 0:01:02  settings of start-up, spawn_frequency 0.5: "
                                 "2 spawn decisions / 4 examined wild horses"));
    EXPECT_THAT(table,
                HasSubstr("  edit at 0:01:00  new.dat: taken at 0:01:02: settings read again\n"));
    EXPECT_THAT(table, ContainsRegex("  0:01:02 to 0:02:00  settings of new.dat, .*" +
                                     std::string(c.line)));
  }
}

}  // namespace
}  // namespace tamberlo::sim
