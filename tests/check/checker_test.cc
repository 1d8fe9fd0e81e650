// The settings checker as a player meets it: trap files, bad files, a game
// folder, and the promise to write nothing.
#include "check/checker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/version.h"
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

// A small PE image with one section of 512 bytes: a 64-bit DLL by default.
std::string PeImage(uint16_t machine = 0x8664, uint16_t characteristics = 0x2022,
                    uint16_t magic = 0x20B) {
  std::string bytes(0x400, '\0');
  auto put16 = [&bytes](size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, static_cast<uint16_t>(v & 0xFFFF));
    put16(at + 2, static_cast<uint16_t>(v >> 16));
  };
  bytes.replace(0, 2, "MZ");
  put32(0x3C, 0x40);
  bytes.replace(0x40, 4, std::string("PE\0\0", 4));
  put16(0x44, machine);
  put16(0x46, 1);     // sections
  put16(0x54, 0xF0);  // optional header size
  put16(0x56, characteristics);
  put16(0x58, magic);
  size_t section = 0x40 + 24 + 0xF0;
  bytes.replace(section, 5, ".text");
  put32(section + 16, 0x200);  // raw size
  put32(section + 20, 0x200);  // raw offset: the section ends at the file's end
  return bytes;
}

// A game folder as a player has it, in `dir`: the game, Script Hook RDR2 and
// its loader, Tamberlo.asi and the Tamberlo folder with a good Horses.dat.
void Install(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Tamberlo");
  WriteBytes(dir / "RDR2.exe", "");
  WriteBytes(dir / "ScriptHookRDR2.dll", "");
  WriteBytes(dir / "dinput8.dll", "");
  WriteBytes(dir / "Tamberlo.asi", PeImage());
  WriteBytes(dir / "Tamberlo" / "Horses.dat", "spawn_frequency=0.1\n" + kModels);
}

TEST(Checker, SettingsTrapsGiveTheirStatusAndTheirFix) {
  struct Case {
    std::string bytes;
    int status;
    const char* line;  // a line the report must hold
  } cases[] = {
      {"spawn_frequency=0.5\n" + kModels, 0,
       "spawn_frequency = 0.5: about 50 in 100 wild horses it looks at get a companion"},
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
       "line 1: model \" a_c_horse_arabian_white\" starts with a blank"},
      {"horse_models=a_c_horse_morgan_bay,,a_c_horse_arabian_white\n", 1, "model \"\" is empty"},
      {"horse_models=A_C_Horse_Morgan_Bay\n", 0,
       "1 model, drawn at random:\n           \"A_C_Horse_Morgan_Bay\""},
      {"horse_models=a_c_horse_unicorn\n", 2, "\"a_c_horse_unicorn\" is not a horse model of the game"},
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
      {"folder", "RDR2.exe is not in this folder: it is not the game folder"},  // a game folder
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
  Install(game.Path());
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

// The usual install mistakes, each in a fake game folder: what the report
// says, and what it must not send the player after.
TEST(Checker, InstallMistakesAndTheirFix) {
  namespace fs = std::filesystem;
  const std::string unpacked = "Tamberlo-1.0.0-win64";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // given the game folder, empty
    std::vector<std::string> arguments;         // relative to where it runs
    std::string runIn;                          // a subfolder of the game folder, or ""
    int status;
    std::string line;
    std::string notLine;
  } cases[] = {
      {"whole install", Install, {}, "", 0, "ok       Tamberlo.asi is in the game folder, a Windows x64 DLL",
       "ERROR"},
      {"no RDR2.exe",
       [](const fs::path& d) {
         Install(d);
         fs::remove(d / "RDR2.exe");
       },
       {}, "", 2, "ERROR    RDR2.exe is not in this folder: it is not the game folder",
       "ScriptHookRDR2.dll is not"},
      {"no dinput8.dll",
       [](const fs::path& d) {
         Install(d);
         fs::remove(d / "dinput8.dll");
       },
       {}, "", 2, "ERROR    dinput8.dll is not in the game folder", "ScriptHookRDR2.dll is not"},
      {"unpacked one folder down, checked there (Extract All, double-click)",
       [&](const fs::path& d) {
         Install(d / unpacked);
         fs::rename(d / unpacked / "RDR2.exe", d / "RDR2.exe");
         fs::rename(d / unpacked / "ScriptHookRDR2.dll", d / "ScriptHookRDR2.dll");
         fs::rename(d / unpacked / "dinput8.dll", d / "dinput8.dll");
       },
       {"--game-dir", unpacked}, "", 2,
       "ERROR    Tamberlo's files are one folder below the game folder\n"
       "           This folder holds Tamberlo's files, and the folder above it, ",
       "install Script Hook"},
      {"the same, double-clicked: no argument, run in the unpacked folder",
       [&](const fs::path& d) {
         Install(d / unpacked);
         for (const char* file : {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll"})
           fs::rename(d / unpacked / file, d / file);
       },
       {}, unpacked, 2, "ERROR    Tamberlo's files are one folder below the game folder",
       "install Script Hook"},
      {"unpacked one folder down, checked from the game folder",
       [&](const fs::path& d) {
         Install(d / unpacked);
         for (const char* file : {"RDR2.exe", "ScriptHookRDR2.dll", "dinput8.dll"})
           fs::rename(d / unpacked / file, d / file);
       },
       {}, "", 2,
       "Fix: Tamberlo's files are one folder down, in " + unpacked +
           ": move everything in that folder (Tamberlo.asi, TamberloCheck.exe and the Tamberlo "
           "folder) up into ",
       "install Script Hook"},
      {"a folder given in place of a file", Install, {"."}, "", 0, "== Install (game folder: ",
       "Name the Horses.dat file itself"},
      {"empty Tamberlo.asi", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", "");
       },
       {}, "", 2, "ERROR    Tamberlo.asi is empty (0 bytes)", "a Windows x64 DLL"},
      {"cut-off Tamberlo.asi", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage().substr(0, 0x300));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is cut off: 768 bytes of 1024", "a Windows x64 DLL"},
      {"headers cut off", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage().substr(0, 0x100));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is cut off: 256 bytes of 368", "a Windows x64 DLL"},
      {"a web page saved as Tamberlo.asi", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", "<!DOCTYPE html><html>Not Found</html>\n");
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a Windows DLL", "a Windows x64 DLL"},
      {"32-bit DLL", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage(0x14C, 0x2102, 0x10B));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a 64-bit Windows DLL", "a Windows x64 DLL"},
      {"x64 program, not a DLL", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage(0x8664, 0x0022));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a 64-bit Windows DLL", "a Windows x64 DLL"},
  };
  for (const Case& c : cases) {
    sim::GameDir game(false);
    c.make(game.Path());
    fs::current_path(game.Path() / c.runIn);
    Outcome outcome = Check(c.arguments);
    fs::current_path(game.Path());
    EXPECT_EQ(outcome.status, c.status) << c.name << "\n" << outcome.out;
    EXPECT_THAT(outcome.out, HasSubstr(c.line)) << c.name;
    EXPECT_THAT(outcome.out, Not(HasSubstr(c.notLine))) << c.name << "\n" << outcome.out;
  }
}

TEST(Checker, CommandLine) {
  sim::GameDir game(false);
  auto run = [](const std::string& arguments) {
    auto [output, status] = RunCommand(std::string(TAMBERLO_CHECK_PATH) + " " + arguments);
    return std::make_pair(status, output);
  };
  for (const char* help : {"--help", "-h", "'/?'"}) {
    auto [status, output] = run(help);
    EXPECT_EQ(status, 0) << help;
    EXPECT_THAT(output, HasSubstr("Usage: tamberlo-check [--game-dir FOLDER | FOLDER | FILE]"));
    EXPECT_THAT(output, HasSubstr("64 the command line was refused")) << help;
  }
  // Refused: a status of its own, and the message names what.
  struct Refused {
    const char* arguments;
    const char* message;
  } refused[] = {
      {"--game-dir", "tamberlo-check: --game-dir needs a folder\n"},
      {"--game-dir a b", "tamberlo-check: one folder only: b\n"},
      {"a b", "tamberlo-check: one folder or file only: b\n"},
      {"--gamedir .", "tamberlo-check: unknown option: --gamedir\n"},
      {"''", "tamberlo-check: an empty name"},
  };
  for (const Refused& r : refused) {
    auto [status, output] = run(r.arguments);
    EXPECT_EQ(status, kUsageRefused) << r.arguments;
    EXPECT_THAT(output, HasSubstr(r.message)) << output;
    EXPECT_THAT(output, Not(HasSubstr("==")));  // no report
  }
  // The version: the project's, as the plugin's log banner gives it, and the
  // same as the report's first line.
  auto [status, version] = run("--version");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(version, std::string("Tamberlo check ") + kVersion + "\n");
  EXPECT_EQ(run(game.Path().string()).second.rfind(version, 0), 0u);
  auto [simVersion, simStatus] = RunCommand(std::string(TAMBERLO_SIM_PATH) + " --version");
  EXPECT_EQ(simStatus, 0);
  EXPECT_EQ(simVersion, std::string("tamberlo-sim ") + kVersion + "\n");
}

}  // namespace
}  // namespace tamberlo::check
