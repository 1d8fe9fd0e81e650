// The checker's word on edits saved while the game runs: said for a game
// folder, in the plugin's own log texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "check/checker.h"
#include "core/script_main.h"
#include "data/settings_watch.h"
#include "sim/host/game_dir.h"

namespace tamberlo::check {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Checked(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  RunChecker("tamberlo-check", arguments, out, err);
  return out.str();
}

TEST(CheckerLiveEdits, GameFolderReportSaysEditsTakeEffectAndWhatTheLogSays) {
  sim::GameDir game;
  game.WriteSettings("spawn_frequency=0.05\nhorse_models=a_c_horse_morgan_bay\n");
  std::string report = Checked({"--game-dir", game.Path().string()});
  EXPECT_THAT(report, HasSubstr("take effect two to three seconds"));
  EXPECT_THAT(report, HasSubstr(std::string("\"") + kSettingsReadAgain + "...\""));
  EXPECT_THAT(report, HasSubstr(std::string("\"") + kSettingsKept + "...\""));

  // A file checked alone is no game that runs.
  std::string file = (game.PluginFolder() / "Horses.dat").string();
  EXPECT_THAT(Checked({file}), Not(HasSubstr("take effect two to three seconds")));
}

// The last run's edits, taken and not, from the plugin's own lines.
TEST(CheckerLiveEdits, LastRunTellsTheEditsTakenAndNot) {
  sim::GameDir game;
  game.WriteSettings("spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n");
  std::ofstream(game.Path() / "RDR2.exe");  // a game folder: only there is the log read
  const std::string stamp = "[16/12/2026 13:33:49] ";
  std::ofstream(game.PluginFolder() / "Log.log", std::ios::binary)
      << stamp << kBanner << stamp << SettingsReadAgainText(DictDataFile("none")) << "\n"
      << stamp << kSettingsReadAgain << "spawn_frequency 0.5, horse models: 1\n"
      << stamp << kSettingsKeptGone << "\n";
  std::string report = Checked({"--game-dir", game.Path().string()});
  EXPECT_THAT(report, HasSubstr("2 x Horses.dat saved while the game ran and taken"));
  EXPECT_THAT(report, HasSubstr("The last one: spawn_frequency 0.5, horse models: 1"));
  EXPECT_THAT(report, HasSubstr("1 x Horses.dat saved while the game ran and not taken"));
  EXPECT_THAT(report, HasSubstr(std::string("The last time: ") +
                                (kSettingsKeptGone + std::string(kSettingsKept).size())));
}

}  // namespace
}  // namespace tamberlo::check
