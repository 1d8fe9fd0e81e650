#include "common/plugin_log_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/containment.h"
#include "core/script_main.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/spawn_switch.h"

namespace tamberlo::common {
namespace {

// Lines as the plugin writes them, from its own texts: each kind with the
// part that varies, where a careless cut would take too much or too little.
TEST(ReadPluginLogLine, TellsEachLineAndItsSubject) {
  using Kind = PluginLogKind;
  const std::string at = std::string(kHorseAtCoords) + "1.5,-2,0.3" + kDistanceFromPlayer + "4.0";
  struct Case {
    std::string message;
    Kind kind;
    std::string subject;
  };
  const Case cases[] = {
      {kCreatingHorse + std::string("a_c_horse_morgan_bay") + at, Kind::kHorseCreated,
       "a_c_horse_morgan_bay"},
      // A model that holds the separator itself ends at the last one.
      {kCreatingHorse + std::string("a at coords: b") + at, Kind::kHorseCreated, "a at coords: b"},
      {kModelDidNotLoad + std::string("a_c_horse_unicorn"), Kind::kModelNotLoaded,
       "a_c_horse_unicorn"},
      {kFatal + std::string("invalid stof argument") + kFatalEnd, Kind::kCaughtFailure,
       "invalid stof argument"},
      // Only the end the plugin adds is taken off.
      {kFatal + std::string("a, check the logs for more info.") + kFatalEnd, Kind::kCaughtFailure,
       "a, check the logs for more info."},
      {kSomethingWrong, Kind::kSomethingWrong, ""},
      {kNoExceptionCaptured, Kind::kNoExceptionText, ""},
      {kCannotParseLine + std::string("# comment") + kCannotParseLineEnd, Kind::kUnparsedLine,
       "# comment"},
      {kDataFileNamed + std::string("Tamberlo/Horses.dat") + kCorruptAtLine + "12",
       Kind::kCorruptLine, "12"},
      {kDataFileNamed + std::string("Tamberlo/Horses.dat") + kLoadedLinesRed + "2",
       Kind::kSettingsLoaded, "2"},
      {kFailedToLoad, Kind::kFailedToLoad, ""},
      {std::string(kBanner).substr(0, std::string(kBanner).find('\n')), Kind::kBanner, ""},
      {std::string("x ") + kCreatingHorse + "m", Kind::kOther, ""},
      {kSpawningPaused + std::string("F9") + kSpawningPausedEnd, Kind::kSpawningPaused, "F9"},
      {kSpawningResumed + std::string("NumPad5") + kSpawningResumedEnd, Kind::kSpawningResumed,
       "NumPad5"},
      {kSpawningResumedNoKey, Kind::kSpawningResumed, ""},
      {kSpawningPaused + std::string(kSpawningPausedEnd), Kind::kOther, ""},
  };
  for (const Case& c : cases) {
    PluginLogLine line = ReadPluginLogLine(c.message);
    EXPECT_EQ(line.kind, c.kind) << c.message;
    EXPECT_EQ(line.subject, c.subject) << c.message;
  }
}

}  // namespace
}  // namespace tamberlo::common
