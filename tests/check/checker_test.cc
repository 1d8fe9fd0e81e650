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

#include "check/text/path_text.h"
#include "common/visible_text.h"
#include "core/script_main.h"
#include "core/version.h"
#include "log/log.h"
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

// A horse_models line of `count` names that are no model of the game.
std::string ManyModels(int count) {
  std::string line = "horse_models=";
  for (int i = 1; i <= count; ++i) line += (i == 1 ? "" : ",") + ("a_c_horse_none_" + std::to_string(i));
  return line;
}

// ASCII text as Notepad saves it as "Unicode": UTF-16, little-endian, with
// its byte-order mark or without.
std::string Utf16(std::string_view ascii, bool mark = true) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Names and paths as the checker shows them: letters kept, whatever could
// act on a console written as escapes.
TEST(PathText, KeepsLettersAndEscapesWhatCouldActOnAConsole) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"R\xC3\xB6"
       "d Dead",
       "R\xC3\xB6"
       "d Dead"},  // Latin-1 letter
      {"\xD0\x94\xD0\xB8\xD0\xBA\xD0\xB8\xD0\xB9", "\xD0\x94\xD0\xB8\xD0\xBA\xD0\xB8\xD0\xB9"},
      {"\xE8\xA5\xBF\xF0\x9F\x90\x8E", "\xE8\xA5\xBF\xF0\x9F\x90\x8E"},  // CJK, 4 bytes
      {"a\x1B[2Jb\tc\r\n\x7F", "a\\x1B[2Jb\\tc\\r\\x0A\\x7F"},
      {"a\\x41", "a\\\\x41"},  // no escape by chance
      {"R\xF6"
       "d",
       "R\\xF6d"},  // Latin-1, no UTF-8
      {"\xC2\x9B"
       "31m",
       "\\xC2\\x9B31m"},  // C1 control CSI
      {"\xE2\x80\xAE"
       "exe.txt",
       "\\xE2\\x80\\xAEexe.txt"},                             // right-to-left override
      {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},           // past U+10FFFF
      {"ab\xE8\xA5", "ab\\xE8\\xA5"},                         // cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText(c.text), c.shown) << c.shown;
  EXPECT_EQ(ReadableText(std::string(30, 'x'), 10), "xxxxxxxxxx... (30 bytes in all)");
}

TEST(PathText, ShowsThePathWithTheSystemsSeparators) {
  std::filesystem::path path = std::filesystem::path("game\\x1B") / "Tamberlo/Log.log";
  EXPECT_EQ(PathText(path), "game\\\\x1B/Tamberlo/Log.log");  // a backslash is a name's byte here
  EXPECT_EQ(PathText(PathOfUtf8("R\xC3\xB6"
                                "d Dead/\x1B")),
            "R\xC3\xB6"
            "d Dead/\\x1B");
}

// A small PE image of 1024 bytes: a 64-bit DLL by default. Its .text holds
// 0x180 bytes from 0x280 to the file's end (size and offset told apart); its
// .bss has no bytes in the file and an offset far past its end, as a linker
// may leave it.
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
  put16(0x46, 2);     // sections
  put16(0x54, 0xF0);  // optional header size
  put16(0x56, characteristics);
  put16(0x58, magic);
  size_t section = 0x40 + 24 + 0xF0;
  bytes.replace(section, 5, ".text");
  put32(section + 16, 0x180);  // raw size
  put32(section + 20, 0x280);  // raw offset: the section ends at the file's end
  section += 40;
  bytes.replace(section, 4, ".bss");
  put32(section + 16, 0);        // no raw data ...
  put32(section + 20, 0x10000);  // ... at an offset the file never reaches
  return bytes;
}

// A game folder as a player has it, in `dir`: the game, Script Hook RDR2 and
// its loader, Tamberlo.asi and the Tamberlo folder with a good Horses.dat.
void Install(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Tamberlo");
  WriteBytes(dir / "RDR2.exe", "");
  WriteBytes(dir / "ScriptHookRDR2.dll", PeImage());
  WriteBytes(dir / "dinput8.dll", PeImage());
  WriteBytes(dir / "Tamberlo.asi", PeImage());
  WriteBytes(dir / "Tamberlo" / "Horses.dat", "spawn_frequency=0.1\n" + kModels);
}

TEST(Checker, SettingsTrapsGiveTheirStatusAndTheirFix) {
  struct Case {
    std::string bytes;
    int status;
    const char* line;          // a line the report must hold
    const char* notLine = "";  // and one it must not hold, if any
  } cases[] = {
      {"spawn_frequency=0.5\n" + kModels, 0,
       "spawn_frequency = 0.5: about 50 in 100 wild horses it looks at get a companion"},
      {"spawn_frequency=0.5\n" + kModels, 0, "Summary: 0 errors, 0 warnings. All is well.\n"},
      {"spawn_frequency=,05\n" + kModels, 2, "Summary: 1 error, 0 warnings. "},
      {"\xEF\xBB\xBFspawn_frequency=0.5\r\n" + kModels, 0, "spawn_frequency = 0.5: about 50"},
      {"spawn_frequency = 0.5\n" + kModels, 1, "Fix: write it as spawn_frequency=0.5"},
      // The fix of the name does not lead into the decimal comma's trap.
      {"spawn_frequency = 0,2\n" + kModels, 1, "Fix: write it as spawn_frequency=0.2\n"},
      {"Spawn_Frequency=0.5\n" + kModels, 1, "this name has capital letters"},
      {"spawn_frequency=5%\n" + kModels, 1, "Fix: write 0.05 for 5%."},
      {"spawn_frequency=5\n" + kModels, 1, "spawn_frequency 5 is more than 1"},
      // Told once: the rest ignored, not "more than 1" again.
      {"spawn_frequency=5 horses\n" + kModels, 1, "the rest, \"horses\", is ignored",
       "is more than 1"},
      // A chance that never wins, or at most 1 in 10000: no horse to see.
      {"spawn_frequency=0,5\n" + kModels, 2,
       "ERROR    line 1: spawn_frequency reads as 0 (practically never); the rest, \",5\", is "
       "ignored\n           As written: \"spawn_frequency=0,5\"\n           The plugin reads the "
       "longest number at the start of the value.\n           Fix: use a point: 0.5\n"},
      {"spawn_frequency=-1\n" + kModels, 2, "ERROR    line 1: spawn_frequency -1 means never"},
      {"spawn_frequency=nan\n" + kModels, 2,
       "Summary: 1 error, 0 warnings. Tamberlo will not add any horse until the errors are fixed."},
      // A chance of 0: Tamberlo switched off, on purpose, and how to switch it on.
      {"spawn_frequency=0\n" + kModels, 2,
       "Summary: 1 error, 0 warnings. Tamberlo is switched off (spawn_frequency=0): it adds "
       "practically no horse until you set a chance above 0."},
      {"spawn_frequency=0\n" + kModels, 2,
       "ERROR    line 1: spawn_frequency 0: Tamberlo is switched off\n           As written: "
       "\"spawn_frequency=0\"\n", "until the error is fixed"},
      {"spawn_frequency=0.000\n" + kModels, 2, "To switch it on again, write a chance such as "
       "spawn_frequency=0.05 and save Horses.dat"},
      {"spawn_frequency=0\nhorse_models=a_c_horse_unicorn\n", 2,
       "Tamberlo will not add any horse until the errors are fixed.", "switched off ("},
      {"spawn_frequency=0.0000999\n" + kModels, 2, "spawn_frequency 9.99e-05 means practically never"},
      // The wording of a small chance, on both sides of its bounds.
      {"spawn_frequency=0.0001\n" + kModels, 0,
       "spawn_frequency = 0.0001: fewer than 1 in 100 wild horses", "practically"},
      {"spawn_frequency=0.0049\n" + kModels, 0, "spawn_frequency = 0.0049: fewer than 1 in 100"},
      {"spawn_frequency=0.005\n" + kModels, 0, "spawn_frequency = 0.005: about 1 in 100"},
      {"spawn_frequency=0.01\n" + kModels, 0, "spawn_frequency = 0.01: about 1 in 100"},
      // A near miss is up to two edits away.
      {"spawn_frecuenc=0.5\n" + kModels, 1, "\"spawn_frecuenc\": did you mean spawn_frequency?"},
      {"spawn_frecuen=0.5\n" + kModels, 1, "unknown setting \"spawn_frecuen\"", "did you mean"},
      {"spawn_frequency=,05\n" + kModels, 2, "Fix: use a point: 0.05"},
      {"spawn_frequency=1e39\n" + kModels, 2, "\"Fatal: stof argument out of range"},
      {"horse_models=a_c_horse_morgan_bay, a_c_horse_arabian_white\n", 1,
       "line 1: model \" a_c_horse_arabian_white\" starts with a blank"},
      {"horse_models=a_c_horse_morgan_bay,,a_c_horse_arabian_white\n", 1, "model \"\" is empty"},
      {"horse_models=A_C_Horse_Morgan_Bay\n", 0,
       "1 model, drawn at random:\n           \"A_C_Horse_Morgan_Bay\""},
      // What a model name is: a horse, another model of the game, or none.
      {"horse_models=a_c_horse_unicorn\n", 2, "model \"a_c_horse_unicorn\" is no model of the game\n"
       "           It never loads"},
      {"horse_models=a_c_deer_01\n", 1,
       "WARNING  line 1: model \"a_c_deer_01\" is a deer, not a horse\n           It is a model of "
       "the game, a deer: the game loads it, and each time it is drawn Tamberlo creates a deer"},
      {"horse_models=A_C_Donkey_01\n", 1, "\"A_C_Donkey_01\"  loads (a donkey, not a horse)",
       "never loads"},
      {"horse_models=a_m_m_valtownfolk_01\n", 1, "is a man, not a horse"},
      {"horse_models=a_c_wolf,a_c_bear_01\n", 1, "model \"a_c_bear_01\" is a bear, not a horse"},
      {"horse_models=a_c_horse_morgan_bay,western_saddle_01\n", 1,
       "1 of the 2 models loads but is no horse: about 1 in 2 draws creates no horse"},
      {"horse_models=a_c_horse_morgan_bay,a_c_alligator_01,a_c_horse_unicorn\n", 1,
       "note     horse_models: 1 of the 3 models never loads: about 1 in 3 draws creates nothing; "
       "1 loads but is no horse: about 1 in 3 draws creates no horse\n"},
      {"horse_models = a,b\n", 2, "horse_models: no model, so no horse is ever created"},
      // No silent cap: past 30 names, one line counts the rest and what they add up to.
      {ManyModels(40) + ",a_c_deer_01,a_c_horse_morgan_bay\n", 1,
       "note     horse_models: 10 more names not shown above; in all, 40 of the 42 models never "
       "load: about 40 in 42 draws create nothing; 1 loads but is no horse: about 1 in 42 draws "
       "creates no horse\n"},
      {ManyModels(40) + ",a_c_deer_01,a_c_horse_morgan_bay\n", 1,
       "WARNING  line 1: model \"a_c_deer_01\" is a deer, not a horse"},
      {"", 2, "The file is empty"},
      {"spawn_frequency=1\nspawn_frequency=0.2\n" + kModels, 1, "It was set on line 1 too"},
      {"# a comment\n" + kModels, 2, "(its log says \"...' is corruped at line: 0\")"},
      {kModels + "spawn_frequency\n", 2, "line 2 is not name=value"},
      {kModels + "  \n", 2, "A line of blanks only is not an empty line."},
      {kModels + "a=b=c\nbad line\n", 2, "line 3 is not name=value: the plugin does not read"},
      {kModels + "bad line\na=b=c\n", 2,
       "line 3 is not name=value: the plugin does not read this far today; once the line that "
       "stops it is fixed, this one stops it\n           As written: \"a=b=c\"\n           The "
       "line has more than one"},
      {std::string("\xFF\xFEs\0=\0001\0", 8), 2, "The file is saved as UTF-16"},
      // Said once, not again line by line with NULs in a fix.
      {Utf16("spawn_frequency=0.05\r\n" + kModels), 2, "save it again as UTF-8",
       "Fix: write it as"},
      {Utf16("spawn_frequency=1\r\n" + kModels, false), 2, "The file is saved as UTF-16",
       "line 1"},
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
    if (*c.notLine != '\0') {
      EXPECT_THAT(outcome.out, Not(HasSubstr(c.notLine))) << outcome.out;
    }
  }
}

TEST(Checker, BadFilesGetAClearMessage) {
  sim::GameDir game;
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("loop", "loop");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);  // opening it to read would wait for a writer
  // 20 MB on one line: shown cut, the report stays small.
  WriteBytes("huge.dat", std::string(20u << 20, 'x'));
  WriteBytes("saved.dat.txt", "spawn_frequency=0.1\n");
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"missing.dat", "The file does not exist"},
      {"folder", "RDR2.exe is not in this folder: it is not the game folder"},  // a game folder
      {"loop", "Cannot look at the file"},
      {"pipe", "This is not a regular file"},
      {"huge.dat", "... (20971520 bytes in all)"},
      {"saved.dat", "There is no saved.dat, but there is saved.dat.txt"},
  };
  for (const Case& c : cases) {
    Outcome outcome = Check({c.path});
    EXPECT_EQ(outcome.status, 2) << c.path;
    EXPECT_THAT(outcome.out, HasSubstr(c.message)) << outcome.out;
    EXPECT_LT(outcome.out.size(), 8000u) << c.path;
  }
}

// Whatever bytes a settings file, a log, a folder's name or the command line
// hold, every text the checker prints back shows them as printable ASCII:
// no control byte, DEL or byte beyond ASCII reaches a console.
TEST(Checker, EveryByteIsShownAsPrintableText) {
  sim::GameDir game;
  auto firstUnprintable = [](const std::string& text) {
    return std::find_if(text.begin(), text.end(),
                        [](char c) { return c != '\n' && (c < 0x20 || c >= 0x7F); }) -
           text.begin();
  };
  auto expectPrintable = [&](const Outcome& outcome, int byte, const std::string& what) {
    std::string all = outcome.out + outcome.err;
    size_t at = static_cast<size_t>(firstUnprintable(all));
    EXPECT_EQ(at, all.size()) << what << " with byte " << byte << ": "
                              << common::VisibleText(all.substr(at > 80 ? at - 80 : 0, 160));
  };
  // A file made anew rather than emptied: ext4 writes an emptied file out
  // to the disk when it is closed, which would make the test wait on it.
  auto rewrite = [](const std::string& path, const std::string& bytes) {
    std::filesystem::remove(path);
    WriteBytes(path, bytes);
  };
  Install("game");
  std::string folder = "game";
  for (int byte = 0; byte < 256; ++byte) {
    const std::string x(1, static_cast<char>(byte));
    const std::string files[] = {
        // Names near a setting's (each with a fix that writes the value back),
        // lines with no name, an unknown name, a comment; then a line that
        // stops the plugin, and one after it.
        "spawn_frequenc" + x + "=0,1" + x + "\nSpawn_Frequency=0.1" + x + "\n=" + x + "1\n=a" +
            x + "\n" + x + "key=value" + x + "\n#" + x + "=x\na" + x + "b\nx" + x + "=y=z\n",
        "spawn_frequency=,1" + x + "\n" + kModels,  // not a number
    };
    for (const std::string& bytes : files) {
      rewrite("Horses.dat", bytes);
      expectPrintable(Check({"Horses.dat"}), byte, common::VisibleText(bytes));
    }
    expectPrintable(Check({"--game-dir", "a", "b" + x}), byte, "an extra folder");
    expectPrintable(Check({"-" + x}), byte, "an option");
    // A game folder named with the byte (no name holds a NUL or a slash), its
    // models, its chance and its last run's log too.
    std::string named = byte == 0 || byte == '/' ? "game" : "game" + x + "dir";
    std::filesystem::rename(folder, named);
    folder = named;
    rewrite(folder + "/Tamberlo/Horses.dat",
            "spawn_frequency=0,1" + x + "\nhorse_models=a_c_horse_morgan_bay" + x + ",x" + x +
                   "y,a_c_horse_unicorn" + x + "\n");
    rewrite(folder + "/Tamberlo/Log.log",
            "[1/2/2026 9:0:0] " + std::string(kBanner) + "[1/2/2026 9:0:1] Fatal: a" + x +
                   "b, check the logs for more info.\n[1/2/2026 9:0:2] creating horse: a_c" + x +
                   " at coords: 1, 2, 3\n[1/2/2026 9:0:3] " + x + "\n");
    expectPrintable(Check({"--game-dir", folder}), byte, "a game folder");
  }
}

// A check puts back what it changes to read as the plugin does: the plugin's
// log goes to its file again, and the current folder is the one before,
// whatever ran before it in the same process.
TEST(Checker, LeavesTheLogAndTheCurrentFolderAsTheyWere) {
  SetLogSink(nullptr);  // as a process starts, whatever ran before
  sim::GameDir game;
  Install("game");
  WriteBytes("Horses.dat", "a=b=c\n");
  const std::vector<std::string> checks[] = {{"Horses.dat"}, {"game"}, {"--game-dir", "game"}};
  for (const std::vector<std::string>& arguments : checks) {
    Check(arguments);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), game.Path()))
        << arguments.back();
    WriteLog("after the check");
    EXPECT_THAT(game.ReadLog(), HasSubstr("after the check")) << arguments.back();
    std::filesystem::remove("Tamberlo/Log.log");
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
  const std::string kRod = "R\xC3\xB6" "d Dead";                     // Röd Dead
  const std::string kWildWest = "\xD0\x94\xD0\xB8\xD0\xBA\xD0\xB8\xD0\xB9 "  // Дикий 西部
                                "\xE8\xA5\xBF\xE9\x83\xA8";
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
       {}, "", 2, "ERROR    Tamberlo.asi is cut off: 256 bytes of 408", "a Windows x64 DLL"},
      {"cut off in the PE header's offset", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage().substr(0, 0x40));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is cut off: 64 bytes of 90", "a Windows x64 DLL"},
      {"a text that begins with MZ", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", "MZ, said the note: this file is no program at all, only a few words of text.\n");
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a Windows DLL", "cut off"},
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
      {"x86-64 machine with the 32-bit image's magic", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage(0x8664, 0x2022, 0x10B));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a 64-bit Windows DLL", "a Windows x64 DLL"},
      {"x64 program, not a DLL", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "Tamberlo.asi", PeImage(0x8664, 0x0022));
       },
       {}, "", 2, "ERROR    Tamberlo.asi is not a 64-bit Windows DLL", "a Windows x64 DLL"},
      {"empty dinput8.dll", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "dinput8.dll", "");
       },
       {}, "", 2, "ERROR    dinput8.dll is empty (0 bytes)", "ok       dinput8.dll"},
      {"empty ScriptHookRDR2.dll", [](const fs::path& d) {
         Install(d);
         WriteBytes(d / "ScriptHookRDR2.dll", "");
       },
       {}, "", 2, "ERROR    ScriptHookRDR2.dll is empty (0 bytes)", "ok       ScriptHookRDR2.dll"},
      {"Tamberlo.asi put in the Tamberlo folder", [](const fs::path& d) {
         Install(d);
         fs::rename(d / "Tamberlo.asi", d / "Tamberlo" / "Tamberlo.asi");
       },
       {}, "", 2, "Fix: it is in the Tamberlo folder: move it up, beside ScriptHookRDR2.dll.",
       "copy Tamberlo.asi from the zip"},
      // The game's own subfolders hold no Tamberlo files: not "one folder down".
      {"no Tamberlo.asi, and the game's own x64 folder", [](const fs::path& d) {
         Install(d);
         fs::remove(d / "Tamberlo.asi");
         fs::create_directories(d / "x64" / "data");
       },
       {}, "", 2, "Fix: copy Tamberlo.asi from the zip into the game folder.", "one folder down"},
      {"a folder in Log.log's place", [](const fs::path& d) {
         Install(d);
         fs::create_directory(d / "Tamberlo" / "Log.log");
       },
       {}, "", 1, "WARNING  Log.log is not a file", "ERROR"},
      {"no Horses.dat", [](const fs::path& d) {
         Install(d);
         fs::remove(d / "Tamberlo" / "Horses.dat");
       },
       {}, "", 2, "Tamberlo will not start until the errors are fixed.", "Tamberlo will not add"},
      // Notepad with the extensions hidden: the file is there, under another name.
      {"Horses.dat saved as Horses.dat.txt", [](const fs::path& d) {
         Install(d);
         fs::rename(d / "Tamberlo" / "Horses.dat", d / "Tamberlo" / "Horses.dat.txt");
       },
       {}, "", 2, "ERROR    There is no Horses.dat, but there is Horses.dat.txt\n"
                  "           The plugin opens only Tamberlo\\Horses.dat: it never reads "
                  "Horses.dat.txt, finds no settings and stops at start-up",
       "The file does not exist"},
      // The plugin opens only relative paths: the folder's name never matters,
      // and the report shows it as it is.
      {"a game folder named outside ASCII, checked from inside",
       [&](const fs::path& d) { Install(d / kRod); },
       {}, kRod, 0, kRod + "/Tamberlo/Horses.dat) ==\n", "ERROR"},
      {"a game folder named outside ASCII, named", [&](const fs::path& d) { Install(d / kWildWest); },
       {kWildWest}, "", 0, "/" + kWildWest + ") ==\n", "ERROR"},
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
