// The settings checker as a player meets it: trap files, bad files, a game
// folder, and the promise to write nothing.
#include "check/checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "sim/host/game_dir.h"
#include "tests/run_command.h"

namespace tamberlo::check {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Check(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  int status = RunChecker("tamberlo-check", arguments, out, err);
  return {status, out.str(), err.str()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

const std::string kModels = "horse_models=a_c_horse_morgan_bay,a_c_horse_arabian_white\n";

TEST(Checker, SettingsTrapsGiveTheirStatusAndTheirFix) {
  struct Case {
    std::string bytes;
    int status;
    const char* line;  // a line the report must hold
  } cases[] = {
      {"spawn_frequency=0.5\n" + kModels, 0,
       "spawn_frequency = 0.5: about 50 in 100 wild horses get a companion"},
      {"\xEF\xBB\xBFspawn_frequency=0.5\r\n" + kModels, 0, "spawn_frequency = 0.5: about 50"},
      {"spawn_frequency = 0.5\n" + kModels, 1, "Fix: write it as spawn_frequency=0.5"},
      // The fix of the name does not lead into the decimal comma's trap.
      {"spawn_frequency = 0,2\n" + kModels, 1, "Fix: write it as spawn_frequency=0.2\n"},
      {"Spawn_Frequency=0.5\n" + kModels, 1, "this name has capital letters"},
      {"spawn_frequency=5%\n" + kModels, 1, "Fix: write 0.05 for 5%."},
      {"spawn_frequency=5\n" + kModels, 1, "spawn_frequency 5 is more than 1"},
      {"spawn_frequency=0,5\n" + kModels, 1, "Fix: use a point: 0.5"},
      {"spawn_frequency=-1\n" + kModels, 1, "spawn_frequency -1 means never"},
      {"spawn_frequency=nan\n" + kModels, 1, "spawn_frequency nan means never"},
      {"spawn_frequency=,05\n" + kModels, 2, "Fix: use a point: 0.05"},
      {"spawn_frequency=1e39\n" + kModels, 2, "\"Fatal: stof argument out of range"},
      {"horse_models=a_c_horse_morgan_bay, a_c_horse_arabian_white\n", 1,
       "line 1: model \" a_c_horse_arabian_white\" has blanks around it"},
      {"horse_models=a_c_horse_morgan_bay,,a_c_horse_arabian_white\n", 1, "an empty model name"},
      {"horse_models=A_C_Horse_Morgan_Bay\n", 0,
       "1 model, drawn at random:\n           \"A_C_Horse_Morgan_Bay\""},
      {"horse_models=a_c_horse_unicorn\n", 1, "is not a horse model Tamberlo knows"},
      {"horse_models = a,b\n", 2, "horse_models: no model, so no horse is ever created"},
      {"", 2, "The file is empty"},
      {"spawn_frequency=1\nspawn_frequency=0.2\n" + kModels, 1, "It was set on line 1 too"},
      {"# a comment\n" + kModels, 2, "(its log says \"...' is corruped at line: 0\")"},
      {kModels + "spawn_frequency\n", 2, "line 2 is not name=value"},
      {kModels + "  \n", 2, "A line of blanks only is not an empty line."},
      {kModels + "a=b=c\nbad line\n", 2, "line 3 is not name=value: the plugin does not read"},
      {std::string("\xFF\xFEs\0=\0001\0", 8), 2, "The file is saved as UTF-16"},
      {std::string("\x7F"
                   "ELF\0\0\x01\n",
                   8),
       2, "The file holds NUL bytes"},
  };
  for (const Case& c : cases) {
    sim::GameDir game;
    WriteBytes("Horses.dat", c.bytes);
    Outcome outcome = Check({"Horses.dat"});
    EXPECT_EQ(outcome.status, c.status) << outcome.out;
    EXPECT_THAT(outcome.out, HasSubstr(c.line)) << outcome.out;
  }
}

TEST(Checker, BadFilesGetAClearMessage) {
  sim::GameDir game;
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("loop", "loop");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);  // opening it to read would wait for a writer
  // 20 MB on one line: shown cut, the report stays small.
  WriteBytes("huge.dat", std::string(20u << 20, 'x'));
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"missing.dat", "The file does not exist"},
      {"folder", "This is a folder, not a settings file"},
      {"loop", "Cannot look at the file"},
      {"pipe", "This is not a regular file"},
      {"huge.dat", "... (20971520 bytes in all)"},
  };
  for (const Case& c : cases) {
    Outcome outcome = Check({c.path});
    EXPECT_EQ(outcome.status, 2) << c.path;
    EXPECT_THAT(outcome.out, HasSubstr(c.message)) << outcome.out;
    EXPECT_LT(outcome.out.size(), 8000u) << c.path;
  }
}

// Every file below `root`, with its size and time: what a check must leave as it was.
std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& root) {
  std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
    files[entry.path().string()] = {size, entry.last_write_time()};
  }
  return files;
}

TEST(Checker, GameFolderInstallAndLastRunAndNothingWritten) {
  sim::GameDir game;
  WriteBytes("ScriptHookRDR2.dll", "");
  WriteBytes("Tamberlo.asi", "");
  WriteBytes("Tamberlo/Horses.dat", "spawn_frequency=0.1\n" + kModels);
  auto before = Snapshot(game.Path());
  Outcome fresh = Check({"--game-dir", game.Path().string()});
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  EXPECT_THAT(fresh.out, HasSubstr("There is no Log.log yet"));
  EXPECT_EQ(Snapshot(game.Path()), before);  // no log made, nothing touched

  WriteBytes("Tamberlo/Log.log",
             "[1/2/2026 9:0:0] Tamberlo by Orvend - 1.0.0\nNOTE: old run\n\n"
             "[1/2/2026 9:0:1] Fatal: invalid stof argument, check the logs for more info.\n"
             "[2/2/2026 9:0:0] Tamberlo by Orvend - 1.0.0\nNOTE: x\n\n"
             "[2/2/2026 9:0:1] data file 'Tamberlo/Horses.dat' is corruped at line: 0\n"
             "[2/2/2026 9:0:1] FATAL: failed to load, terminating\n");
  std::filesystem::last_write_time(
      "Tamberlo/Horses.dat",
      std::filesystem::last_write_time("Tamberlo/Log.log") - std::chrono::hours(1));
  before = Snapshot(game.Path());
  Outcome told = Check({});  // the current folder is the game folder
  EXPECT_EQ(told.status, 1) << told.out;
  EXPECT_THAT(told.out, HasSubstr("Log.log can be written"));
  EXPECT_THAT(told.out, HasSubstr("The last run started [2/2/2026 9:0:0]"));
  EXPECT_THAT(told.out, HasSubstr("Log: data file 'Tamberlo/Horses.dat' is corruped at line: 0"));
  EXPECT_THAT(told.out, Not(HasSubstr("invalid stof argument")));  // an older run
  EXPECT_EQ(Snapshot(game.Path()), before);

  std::filesystem::remove_all("Tamberlo");
  Outcome bare = Check({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_THAT(bare.out, HasSubstr("There is no Tamberlo folder in the game folder"));
  EXPECT_FALSE(std::filesystem::exists("Tamberlo"));
}

TEST(Checker, CommandLine) {
  sim::GameDir game;
  auto run = [](const std::string& arguments) {
    auto [output, status] = RunCommand(std::string(TAMBERLO_CHECK_PATH) + " " + arguments);
    return std::make_pair(status, output);
  };
  EXPECT_EQ(run("--help").first, 0);
  EXPECT_THAT(run("--help").second, HasSubstr("Usage: tamberlo-check [--game-dir DIR | FILE]"));
  EXPECT_EQ(run("--game-dir").first, 2);
  EXPECT_EQ(run("a b").first, 2);
  auto [status, output] = run("--game-dir " + game.Path().string());
  EXPECT_EQ(status, 2);
  EXPECT_THAT(output, HasSubstr("ERROR    Tamberlo.asi is not in the game folder"));
}

}  // namespace
}  // namespace tamberlo::check
