// The checker's review of the last run, on logs written here line by line:
// how a creation ended, which findings a mended Horses.dat turns into notes,
// the bound on what is kept, and every byte shown back visibly.
#include "check/last_run/last_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check/report/report.h"
#include "common/visible_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "horses/horse_creator.h"
#include "shared/random.h"
#include "sim/host/game_dir.h"

namespace tamberlo::check {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct LastRunReview {
  int status;
  std::string out;
};

// The review of a Log.log that holds an older run, then a banner and the
// messages given, each with its time stamp.
LastRunReview ReviewMessages(const std::vector<std::string>& messages, bool settingsChanged) {
  const std::string stamp = "[2/2/2026 9:0:1] ";
  std::string log = "[1/2/2026 9:0:0] " + std::string(kBanner) + stamp + kFatal + "old run" +
                    kFatalEnd + "\n" + stamp + kCreatingHorse + "old at coords: 0,0,0\n" +
                    "[2/2/2026 9:0:0] " + kBanner;
  for (const std::string& message : messages) log += stamp + message + "\n";
  {
    std::ofstream file("Log.log", std::ios::binary | std::ios::trunc);
    file << log;
  }
  Report report;
  report.StartSection("Last run");
  ReviewLastRun("Log.log", settingsChanged, report);
  std::ostringstream out;
  report.Print(out);
  return {report.ExitStatus(), out.str()};
}

std::string Creating(const std::string& model) {
  return kCreatingHorse + model + kHorseAtCoords + "1.5,-2,0.3" + kDistanceFromPlayer + "4.000000";
}

// The plugin logs a creation before its model loads and nothing once the horse
// is made: the line after a creation tells whether it was.
TEST(LastRunReview, CountsAHorseOnlyWhenTheLogShowsItMade) {
  sim::GameDir game;
  const std::string failed = kModelDidNotLoad + std::string("a_c_horse_unicorn");
  std::vector<std::string> nineteenFailed;
  for (int i = 0; i < 19; ++i) {
    nineteenFailed.push_back(Creating("a_c_horse_unicorn"));
    nineteenFailed.push_back(failed);
  }
  struct Case {
    const char* what;
    std::vector<std::string> messages;
    std::string says;
  };
  const Case cases[] = {
      {"no creation", {}, "0 extra horses created in that run"},
      {"every model failed", nineteenFailed, "0 extra horses created in that run"},
      {"made, then another creation that failed",
       {Creating("a"), Creating("b"), kModelDidNotLoad + std::string("b"), kSomethingWrong},
       "1 extra horse created in that run"},
      {"made, then an edit taken",
       {Creating("a"), kSettingsReadAgain + std::string("x"), Creating("b"), Creating("c"), "x"},
       "3 extra horses created in that run"},
      {"made, then a failure of the next wild horse of the pass",
       {Creating("a"), kSomethingWrong,
        kFatal + std::string(kRandomIndexOutOfRange) + kFatalEnd},
       "1 extra horse created in that run"},
      {"the log ends on a creation",
       {Creating("a"), Creating("a_c_horse_arabian_white")},
       "1 or 2 extra horses created in that run"},
  };
  for (const Case& c : cases) {
    LastRunReview review = ReviewMessages(c.messages, false);
    EXPECT_THAT(review.out, HasSubstr(c.says)) << c.what << "\n" << review.out;
  }
  EXPECT_THAT(ReviewMessages(nineteenFailed, false).out,
              HasSubstr("\"a_c_horse_unicorn\" did not load (19 x)"));
  EXPECT_THAT(ReviewMessages(cases[5].messages, false).out,
              HasSubstr("The log ends on \"creating horse: a_c_horse_arabian_white ...\""));
  // A run that stopped at start-up created nothing and says nothing of horses.
  LastRunReview stopped = ReviewMessages(
      {kDataFileNamed + std::string("Tamberlo/Horses.dat") + kCorruptAtLine + "0", kFailedToLoad},
      false);
  EXPECT_THAT(stopped.out, HasSubstr("The last run stopped at start-up"));
  EXPECT_THAT(stopped.out, Not(HasSubstr("extra horse")));
}

// What the settings caused may be mended: by a Horses.dat written after the
// log, or by an edit the plugin took after it. A note then, a warning else; a
// failure of the game's stays a warning.
TEST(LastRunReview, FindingsOfSettingsMendedSinceAreNotes) {
  sim::GameDir game;
  const std::vector<std::string> fromSettings = {
      kSomethingWrong, kFatal + std::string(kInvalidNumber) + kFatalEnd, Creating("x"),
      kModelDidNotLoad + std::string("x"), kNoHorseModel + std::string("Tamberlo/Horses.dat")};
  const std::string readAgain = kSettingsReadAgain + std::string("spawn_frequency 1");
  std::vector<std::string> thenReadAgain = fromSettings;
  thenReadAgain.push_back(readAgain);
  std::vector<std::string> readAgainFirst = {readAgain};
  readAgainFirst.insert(readAgainFirst.end(), fromSettings.begin(), fromSettings.end());
  struct Case {
    const char* what;
    const std::vector<std::string>& messages;
    bool changed;      // Horses.dat written after the log
    std::string says;  // the label and the end of each finding
  };
  const Case cases[] = {
      {"as it was", fromSettings, false, "WARNING  |"},
      {"written since", fromSettings, true, "note     | (Horses.dat has changed since)"},
      {"read again after them", thenReadAgain, false,
       "note     | (before Tamberlo read Horses.dat again)"},
      {"read again before them", readAgainFirst, false, "WARNING  |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string label = c.says.substr(0, c.says.find('|'));
    const std::string since = c.says.substr(c.says.find('|') + 1);
    LastRunReview review = ReviewMessages(c.messages, c.changed);
    EXPECT_EQ(review.status, label == "WARNING  " ? 1 : 0) << review.out;
    EXPECT_THAT(review.out, HasSubstr(label == "WARNING  " ? "Summary: 0 errors, 3 warnings. "
                                                           : "Summary: 0 errors, 0 warnings. "));
    EXPECT_THAT(review.out,
                HasSubstr(label + "1 x \"Fatal: invalid stof argument\"" + since + "\n"));
    EXPECT_THAT(review.out, HasSubstr(label + "The model \"x\" did not load (1 x)" + since + "\n"));
    EXPECT_THAT(review.out, HasSubstr(label + "1 x \"no horse model configured"));
    EXPECT_THAT(review.out, HasSubstr("configured, check horse_models in: ...\"" + since + "\n"));
  }
  for (bool changed : {false, true}) {
    LastRunReview start = ReviewMessages({kUnableToLoad, kFailedToLoad}, changed);
    EXPECT_EQ(start.status, changed ? 0 : 1) << start.out;
    EXPECT_THAT(start.out, HasSubstr(changed ? "note     The last run stopped at start-up ("
                                             : "WARNING  The last run stopped at start-up\n"));
    EXPECT_THAT(start.out, HasSubstr(changed ? "Summary: 0 errors, 0 warnings. "
                                             : "Summary: 0 errors, 1 warning. "));
    LastRunReview ofTheGame =
        ReviewMessages({kSomethingWrong, kFatal + std::string(kRandomIndexOutOfRange) + kFatalEnd,
                        kSomethingWrong, kNoExceptionCaptured, readAgain},
                       changed);
    EXPECT_EQ(ofTheGame.status, 1) << ofTheGame.out;
    EXPECT_THAT(ofTheGame.out, HasSubstr("Summary: 0 errors, 2 warnings. "));
    EXPECT_THAT(ofTheGame.out,
                HasSubstr("WARNING  1 x \"Fatal: random element index out of range\"\n"));
    EXPECT_THAT(ofTheGame.out, HasSubstr("WARNING  1 x \"No exception captured.\"\n"));
  }
}

// A log of any length is read in bounded memory: past a few distinct texts
// of a kind, the rest are only counted.
TEST(LastRunReview, KeepsAFewDistinctFailuresAndCountsTheRest) {
  sim::GameDir game;
  std::vector<std::string> messages;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 12; ++i) {
      messages.push_back(kFatal + ("failure " + std::to_string(i)) + kFatalEnd);
      messages.push_back(kModelDidNotLoad + ("model_" + std::to_string(i)));
    }
  }
  std::string out = ReviewMessages(messages, false).out;
  auto times = [&out](const std::string& text) {
    size_t n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(times("2 x \"Fatal: failure "), 8u) << out;
  EXPECT_EQ(times("\" did not load (2 x)"), 8u) << out;
  EXPECT_THAT(out, HasSubstr("Failures of other kinds, not listed (8 x)"));
  EXPECT_THAT(out, HasSubstr("Other models did not load, not listed (8 x)"));
}

// Whatever bytes the log's lines hold, the review shows them as printable
// text: every byte but the line break, in each text it shows back, sixteen
// bytes to a line so that no text is cut.
TEST(LastRunReview, ShowsEveryByteOfTheLogVisibly) {
  sim::GameDir game;
  for (int first = 0; first < 256; first += 16) {
    std::string b;
    for (int byte = first; byte < first + 16; ++byte) {
      if (byte != '\n') b += static_cast<char>(byte);
    }
    const std::string shown = common::VisibleText(b);
    SCOPED_TRACE(shown);
    LastRunReview ran =
        ReviewMessages({kFatal + ("F" + b + "F") + kFatalEnd, kModelDidNotLoad + ("M" + b + "M"),
                        kSettingsReadAgain + ("T" + b + "T"), kSettingsKept + ("K" + b + "K"),
                        Creating("C" + b + "C")},
                       false);
    LastRunReview stopped = ReviewMessages(
        {kCannotParseLine + ("P" + b + "P") + kCannotParseLineEnd, kFailedToLoad}, false);
    for (const char* marker : {"F", "M", "T", "K", "C"})
      EXPECT_THAT(ran.out, HasSubstr(marker + shown + marker));
    EXPECT_THAT(stopped.out, HasSubstr("P" + shown + "P"));
    for (const std::string* out : {&ran.out, &stopped.out}) {
      for (char c : *out) {
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << *out;
      }
    }
  }
}

}  // namespace
}  // namespace tamberlo::check
