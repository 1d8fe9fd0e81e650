// tamberlo-sim on settings of any bytes and under signals: its summary, JSON
// and map stay whole and valid, and its temporary game folder goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/host/game_dir.h"
#include "tests/run_command.h"

namespace tamberlo::sim {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::string_literals;

namespace fs = std::filesystem;

bool PrintableAscii(const std::string& text) {
  for (char c : text) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') ||
        static_cast<unsigned char>(c) >= 0x7F)
      return false;
  }
  return true;
}

TEST(TamberloSim, AnyBytesGiveAWholeSummaryValidJsonAndAValidMap) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  struct Case {
    std::string bytes;
    std::string shown;  // how the summary shows the bytes
  } cases[] = {
      // A Latin-1 model name, an escape code and a NUL in a value the plugin reads.
      {"spawn_frequency=1\nhorse_models=a_c_horse_morgan_b\xE4y,\x1B[31mred\0x\n"s,
       "model never loaded: \"a_c_horse_morgan_b\\xE4y\""},
      {"spawn_frequency=\xFF\xFE\n"s, "\"\\xFF\\xFE\" is no number"},
      {"spawn_frequency=1e50\n"s, "\"1e50\" is a number out of a float's range"},
      // A NUL in the line that stops the plugin: the summary goes on past it.
      {"a\0b\x1B[2J\n"s, "line 1 (\"a\\0b\\x1B[2J\") is not one key=value pair"},
      // A file saved as UTF-16: said so, with the line that stops the plugin.
      {"\xFF\xFEs\0p\0a\0w\0n\0_\0f\0r\0e\0q\0u\0e\0n\0c\0y\0=\0"
       "1\0\r\0\n\0"s,
       "Horses.dat is saved as UTF-16 (\"Unicode\"): the plugin reads bytes, finds a NUL beside "
       "every letter and refused its settings at line 2 (\"\\0\")"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir + "/Horses.dat", std::ios::binary | std::ios::trunc) << c.bytes;
    auto [out, status] =
        RunCommand("(" + std::string(TAMBERLO_SIM_PATH) + " --minutes 2 --settings " + dir +
                   "/Horses.dat --svg " + dir + "/map.svg --json - 2>" + dir + "/summary.txt)");
    EXPECT_TRUE(status == 0 || status == 3) << status;
    nlohmann::json json = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << out;
    EXPECT_TRUE(json.contains("wallSeconds")) << out;  // the last figure: written whole
    std::ifstream summaryFile(dir + "/summary.txt", std::ios::binary);
    std::string summary((std::istreambuf_iterator<char>(summaryFile)), {});
    EXPECT_THAT(summary, HasSubstr(c.shown));
    EXPECT_THAT(summary, HasSubstr("wall time"));  // nothing cut off
    EXPECT_TRUE(PrintableAscii(summary)) << summary;
    EXPECT_TRUE(PrintableAscii(json.dump())) << json.dump();
    std::ifstream svgFile(dir + "/map.svg", std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(svgFile)), {});
    EXPECT_TRUE(PrintableAscii(svg));
    EXPECT_THAT(svg, HasSubstr("</svg>"));
  }
}

// Ctrl-C, SIGTERM or SIGHUP in the middle of a run: the temporary game folder
// goes (unless kept) and the tool ends as the signal ends a program. A run
// under nohup outlives its terminal.
TEST(TamberloSim, ASignalEndsTheRunAndRemovesItsGameFolder) {
  GameDir scratch;
  const std::string dir = scratch.Path().string();
  struct Case {
    const char* start;                 // before the tool on its command line
    std::vector<const char*> signals;  // sent in turn, a moment apart
    const char* options;
    int status;
    bool folderKept;
  } cases[] = {
      {"", {"INT"}, "", 130, false},
      {"", {"TERM"}, "", 143, false},
      {"", {"TERM"}, "--keep", 143, true},
      {"", {"HUP"}, "", 129, false},  // the terminal closed
      {"nohup", {"HUP", "TERM"}, "", 143, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    fs::path temp = scratch.Path() / std::to_string(row++);
    fs::create_directories(temp);
    std::string kills;
    for (const char* signal : c.signals)
      kills += std::string(kills.empty() ? "" : "sleep 0.3; ") + "kill -" + signal + " $pid; ";
    // The signals come once the run's game folder exists.
    std::string script = "TMPDIR=" + temp.string() + " " + c.start + " " + TAMBERLO_SIM_PATH +
                         " --minutes 100000 " + c.options + " >/dev/null 2>&1 & pid=$!; " +
                         "until ls " + temp.string() + " | grep -q tamberlo-game; do sleep 0.05; " +
                         "done; " + kills + "wait $pid; echo status=$?";
    auto [out, ignored] = RunCommand("bash -c '" + script + "'");
    EXPECT_THAT(out, HasSubstr("status=" + std::to_string(c.status))) << script << "\n" << out;
    EXPECT_EQ(!fs::is_empty(temp), c.folderKept) << script;
    if (c.folderKept) fs::remove_all(temp);
  }
}

}  // namespace
}  // namespace tamberlo::sim
