// tamberlo-sim as a user runs it: its options, its summary, its exit status and
// the files it reads and writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim/host/game_dir.h"
#include "sim/run/simulation.h"
#include "tests/run_command.h"
#include "tests/sim/sim_tool.h"

namespace tamberlo::sim {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

// The list holds option names and also phrases of the help text, such as exit status 3 for a
// stopped plugin. It is kept by hand, so a new option is checked only once it is added here.
TEST(TamberloSim, HelpDocumentsEveryOption) {
  auto [help, status] = RunTool("--help");
  EXPECT_EQ(status, 0);
  for (const char* option :
       {"--minutes", "--fps", "--seed", "--settings", "--game-dir", "--svg", "--json", "--log-tail",
        "--keep", "--force", "--edit", "--version", "\"nan\", \"inf\" or \"-inf\"",
        "config/Horses.dat", "Exit status", "3  the plugin stopped"}) {
    EXPECT_THAT(help, HasSubstr(option));
  }
}

TEST(TamberloSim, WritesTheSummaryMapAndJsonAndRepeatsARunForTheSameSeed) {
  GameDir scratch;
  std::string dir = scratch.Path().string();
  // Each name gets its own game folder, map and JSON file, so run "b" starts without the settings
  // or log of run "a" and only the seed can make the two agree.
  auto run = [&dir](const std::string& name) {
    return RunTool("--minutes 3 --fps 30 --seed 5 --game-dir " + dir + "/" + name + " --svg " +
                   dir + "/" + name + ".svg --json " + dir + "/" + name + ".json --log-tail 3");
  };
  auto [summary, status] = run("a");
  // An ASSERT, because the files read below are dereferenced at once and exist only if the run got
  // to its end.
  ASSERT_EQ(status, 0) << summary;
  // 3 minutes x 60 seconds x 30 fps = 5400 ticks; the JSON has to give the same count.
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
  // rfind with position 0 can match only at the very start, so this tests the prefix without
  // searching the whole map.
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);

  ASSERT_EQ(run("b").second, 0);
  nlohmann::json b = nlohmann::json::parse(*ReadFileBytes(dir + "/b.json"));
  // The figures are compared one at a time, so a failure names the one that differs between two
  // runs of seed 5.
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

// Settings files and command lines, each with the exit status and the one
// line of the output that matters. "{dir}" stands for a scratch folder.
TEST(TamberloSim, TellsWhatTheSettingsAndOptionsDo) {
  struct Case {
    const char* settings;  // written to {dir}/Horses.dat and given; nullptr: none
    const char* arguments;
    // As the cases use it: 0 for a run that finished, 1 for a file or folder that cannot be used,
    // 2 for a refused command line, 3 for a plugin that stopped.
    int status;
    // Searched for anywhere in the output, so a case that needs a line's start or end spells it
    // out with ^ or \n. Parentheses meant literally take a double backslash, one for C++ and one
    // for the expression.
    const char* line;  // a regular expression
  };
  const Case cases[] = {
      // The plugin rejects the file and stops at start-up.
      // It comes first (a sanitizer's own warning may stand before it).
      {"# comment\nspawn_frequency=0.5\n", "", 3,
       "^(==[0-9]+==WARNING[^\n]*\n)?THE PLUGIN STOPPED at start-up.*\n.*Horses.dat line 1 \\(\"# "
       "comment\"\\) is not one "
       "key=value pair"},
      {"spawn_frequency=0.5\nspawn_frequency\n", "", 3,
       "Horses.dat line 2 \\(\"spawn_frequency\"\\)"},
      // The last line of a key wins, as in the plugin.
      {"spawn_frequency=0.1\nspawn_frequency=0.9\nhorse_models=a_c_horse_morgan_bay\n", "", 0,
       "spawn_frequency +0.9\n"},
      {"horse_models=a_c_horse_morgan_bay\n", "", 0,
       "spawn_frequency +0.05 \\(not set: the default\\)"},
      {"spawn_frequency=often\nhorse_models=a_c_horse_morgan_bay\n", "", 0,
       "\"often\" is no number: the plugin raises \"invalid stof argument\" at every wild horse"},
      {"spawn_frequency=nan\nhorse_models=a_c_horse_morgan_bay\n", "", 0,
       "nan: no chance compares with it.*\n(.*\n)*.*spawn rate.*: within\\)"},
      // Decisions that created nothing, with the reason.
      {"spawn_frequency=1\n", "", 0,
       "extra horses created +0\n.*\n.*\n +[1-9][0-9]* x no horse model configured"},
      {"spawn_frequency=1\nhorse_models=a_c_horse_no_such_breed\n", "", 0,
       "[1-9][0-9]* x model never loaded: \"a_c_horse_no_such_breed\" \\(no model of the "
       "game\\)"},
      // A CR that ends a model name ends the plugin's log line on it too.
      {"spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\r,a_c_horse_arabian_white\n", "", 0,
       "[1-9][0-9]* x model never loaded: \"a_c_horse_morgan_bay\\\\(r|x0D)\" \\(the name ends "
       "in a CR"},
      // A long label keeps its value apart.
      {"spawn_frequency=often\nhorse_models=a_c_horse_morgan_bay\n", "", 0,
       "\n  events never read \\(cooling, or after a failure\\)  [0-9]+\n"},
      // Options.
      {nullptr, "--minutes nan", 2,
       "--minutes: \"nan\" is not a number; give one above 0 and at most 100000"},
      {nullptr, "--minutes inf", 2, "--minutes: inf is out of range"},
      {nullptr, "--minutes -1", 2, "--minutes: -1 is out of range"},
      {nullptr, "--fps 1e400", 2, "--fps: 1e400 is out of range; give a number from 1 to 1000\n"},
      {nullptr, "--seed -1", 2,
       "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {nullptr, "--log-tail -3", 2, "--log-tail: \"-3\" is not a whole number"},
      {nullptr, "--bogus", 2, "The following argument was not expected: --bogus"},
      {nullptr, "--svg {dir}/no/map.svg", 1,
       "cannot write .*/no/map.svg: No such file or directory"},
      {nullptr, "--json {dir}", 1, "cannot write .*: Is a directory"},
      {nullptr, "--game-dir /dev/null", 1,
       "cannot use /dev/null as the game folder: Not a directory"},
  };
  // All cases share this folder. A Horses.dat left by an earlier case does no harm, since a case
  // without settings does not name it. The folder "no" must never be created here: the --svg case
  // needs it to be absent.
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  for (const Case& c : cases) {
    // A case with its own --minutes puts the option on the command line twice, and the message it
    // expects quotes the second value: "nan", not 2.
    std::string arguments = "--minutes 2 " + WithDir(c.arguments, dir);
    if (c.settings != nullptr) {
      WriteBytes(scratch.Path() / "Horses.dat", c.settings);
      arguments += " --settings " + dir + "/Horses.dat";
    }
    auto [output, status] = RunTool(arguments);
    // Lasts to the end of this pass of the loop, so a failure below shows which command line and
    // settings it belongs to; the expectations are the same lines for every case.
    SCOPED_TRACE(arguments + "\n" + (c.settings ? c.settings : ""));
    EXPECT_EQ(status, c.status) << output;
    EXPECT_THAT(output, ContainsRegex(c.line));
    // A refused command line or file runs nothing.
    if (c.status == 1 || c.status == 2) {
      EXPECT_THAT(output, Not(HasSubstr("game time")));
    }
  }
}

TEST(TamberloSim, AStoppedPluginHeadsTheJsonAndTheMap) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  // A comment line is no key=value pair, which is enough to stop the plugin at start-up.
  WriteBytes(scratch.Path() / "Horses.dat", "# comment\n");
  auto [output, status] = RunTool("--minutes 1 --settings " + dir + "/Horses.dat --svg " + dir +
                                  "/map.svg --json " + dir + "/run.json");
  EXPECT_EQ(status, 3) << output;
  // Expected in the output although no --log-tail is given.
  EXPECT_THAT(output, HasSubstr("FATAL: failed to load, terminating"));
  // A stopped run still writes both files, and each must say that it stopped, so that a map or a
  // JSON read on its own is not taken for a quiet run with no decisions.
  nlohmann::json json = nlohmann::json::parse(*ReadFileBytes(dir + "/run.json"));
  EXPECT_EQ(json["status"], "stopped");
  EXPECT_EQ(json["spawnDecisions"], 0);
  EXPECT_THAT(*ReadFileBytes(dir + "/map.svg"), HasSubstr("THE PLUGIN STOPPED"));
}

// A user's game folder: its own Horses.dat is used and never replaced unless
// asked; the log of earlier runs stays and only this run's lines count.
TEST(TamberloSim, AGameFolderKeepsItsOwnSettings) {
  GameDir game;
  const std::string dir = game.Path().string();
  // The CRLF line ends matter twice: the summary must show 0.5 with no CR before its line end, and
  // the file must keep these exact bytes through the runs below.
  const std::string own = "spawn_frequency=0.5\r\nhorse_models=a_c_horse_morgan_bay\r\n";
  game.WriteSettings(own);
  // The very line that a stopped plugin logs, put there before the run. Were it counted as this
  // run's, the status below would not be 0.
  WriteBytes(game.PluginFolder() / "Log.log",
             "[1/1/2026 0:0:0] FATAL: failed to load, terminating\n");
  WriteBytes(game.Path() / "other.dat", "spawn_frequency=0.2\n");
  WriteBytes(game.Path() / "same.dat", own);

  auto [output, status] = RunTool("--minutes 2 --game-dir " + dir);
  EXPECT_EQ(status, 0) << output;
  EXPECT_THAT(output, ContainsRegex("spawn_frequency +0.5\n"));
  EXPECT_EQ(*ReadFileBytes(game.PluginFolder() / "Horses.dat"), own);
  // The earlier line is still there after the run, so the plugin's log is added to and not started
  // afresh.
  EXPECT_THAT(game.ReadLog(), HasSubstr("[1/1/2026 0:0:0] FATAL"));

  // Settings with the same bytes as the folder's own replace nothing, so they are accepted without
  // --force.
  EXPECT_EQ(RunTool("--minutes 1 --game-dir " + dir + " --settings " + dir + "/same.dat").second,
            0);
  // The steps build on each other: the folder must still hold its own settings here for other.dat
  // to count as different. The refusal has to come before anything is written, which the unchanged
  // bytes below show.
  std::tie(output, status) =
      RunTool("--minutes 1 --game-dir " + dir + " --settings " + dir + "/other.dat");
  EXPECT_EQ(status, 2);
  EXPECT_THAT(output, HasSubstr("already holds its own settings"));
  EXPECT_EQ(*ReadFileBytes(game.PluginFolder() / "Horses.dat"), own);

  std::tie(output, status) =
      RunTool("--minutes 1 --game-dir " + dir + " --settings " + dir + "/other.dat --force");
  EXPECT_EQ(status, 0) << output;
  // With --force the file becomes other.dat byte for byte. The two are not merged: the folder's
  // horse_models line is gone.
  EXPECT_EQ(*ReadFileBytes(game.PluginFolder() / "Horses.dat"), "spawn_frequency=0.2\n");
}

TEST(TamberloSim, ALogThePluginCannotWriteLeavesItsDecisionsUnknown) {
  GameDir game;
  fs::create_directory(game.PluginFolder() / "Log.log");  // no file can be opened there
  auto [output, status] = RunTool("--minutes 2 --game-dir " + game.Path().string());
  EXPECT_EQ(status, 0) << output;
  // The run itself is fine, hence status 0, but without a log the number of decisions cannot be
  // told, and a 0 would be a false figure. The column's padding is part of the text sought, so a
  // change of the summary's layout shows up here.
  EXPECT_THAT(output, HasSubstr("spawn decisions                     unknown"));
}

TEST(TamberloSim, RemovesItsTemporaryGameFolderUnlessKept) {
  // The game folder of the summary's line "log   <folder>/Tamberlo/Log.log".
  auto gameFolderOf = [](const std::string& output) {
    const std::string tail = "/Tamberlo/Log.log";
    size_t end = output.find(tail);
    if (end == std::string::npos) {
      // ASSERT macros return void and cannot be used in a lambda that returns a path. The failure
      // has to be recorded here, since the empty path returned next does not exist and would
      // satisfy the check that the folder was removed.
      ADD_FAILURE() << "no log line in: " << output;
      return fs::path();
    }
    // Searches backwards from the tail for the line end before it; npos means that the log line is
    // the first of the output, which then starts at 0.
    size_t lineStart = output.rfind('\n', end);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    // For "log   /tmp/x/Tamberlo/Log.log" the piece is "log   /tmp/x", which splits into the label
    // "log" and the folder "/tmp/x". The split is at blanks, so the folder's path must hold none.
    std::istringstream line(output.substr(lineStart, end - lineStart));
    std::string label, folder;
    line >> label >> folder;
    EXPECT_EQ(label, "log") << output;
    EXPECT_EQ(folder.rfind('/', 0), 0u) << output;
    return fs::path(folder);
  };
  auto [output, status] = RunTool("--minutes 1 --log-tail 2");
  ASSERT_EQ(status, 0) << output;
  EXPECT_THAT(output, HasSubstr("(removed at exit; --keep keeps it)"));
  EXPECT_THAT(output, HasSubstr("--- last lines of the log ---"));
  // RunTool has returned the exit status by now, so the tool has ended and its removal at exit is
  // done.
  EXPECT_FALSE(fs::exists(gameFolderOf(output)));

  std::tie(output, status) = RunTool("--minutes 1 --keep");
  ASSERT_EQ(status, 0) << output;
  fs::path kept = gameFolderOf(output);
  EXPECT_TRUE(fs::exists(kept / "Tamberlo" / "Log.log"));
  EXPECT_THAT(output, HasSubstr("game folder kept                    " + kept.string()));
  // A game folder that the checker reviews whole, the run's log included.
  auto [review, checked] =
      RunCommand(std::string(TAMBERLO_CHECK_PATH) + " --game-dir " + kept.string());
  // EXPECT and not ASSERT, so that a failure here still reaches the removal below.
  EXPECT_EQ(checked, 0) << review;
  EXPECT_THAT(review, HasSubstr("Tamberlo.asi is in the game folder, a Windows x64 DLL"));
  EXPECT_THAT(review, HasSubstr("== Last run ("));
  // With --keep the tool leaves the folder behind, so the test has to remove it.
  fs::remove_all(kept);
}

}  // namespace
}  // namespace tamberlo::sim
