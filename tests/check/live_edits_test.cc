// The checker's word on edits saved while the game runs: said for a game
// folder, in the plugin's own log texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "check/checker.h"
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
  EXPECT_THAT(report, HasSubstr("take effect within about a second"));
  EXPECT_THAT(report, HasSubstr(std::string("\"") + kSettingsReadAgain + "...\""));
  EXPECT_THAT(report, HasSubstr(std::string("\"") + kSettingsKept + "...\""));

  // A file checked alone is no game that runs.
  std::string file = (game.PluginFolder() / "Horses.dat").string();
  EXPECT_THAT(Checked({file}), Not(HasSubstr("take effect within about a second")));
}

}  // namespace
}  // namespace tamberlo::check
