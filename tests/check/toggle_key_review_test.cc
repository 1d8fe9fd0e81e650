// The checker on toggle_key: a key that works, a key the game uses, a name
// that is no key with the key meant, and the sample's line that sets nothing.
#include "check/settings/toggle_key_review.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "check/checker.h"
#include "sim/host/game_dir.h"

namespace tamberlo::check {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each row writes one settings file, runs the whole checker on it and compares the exit status and
// a piece of the report. Here a row with any warning expects status 1, and a working key or a
// commented-out sample line expects 0.
TEST(ToggleKeyReview, SaysWhatTheKeyDoesOrWhatIsWrongWithIt) {
  const std::string models = "horse_models=a_c_horse_morgan_bay\n";
  struct Case {
    std::string line;
    int status;
    const char* said;
    // Text that must be absent; left empty, nothing is checked. The Space row uses it to demand
    // that no key is guessed, the commented row that F9 is not reported as set.
    const char* notSaid = "";
  } cases[] = {
      {"toggle_key=F9", 0,
       "ok       line 2: toggle_key F9: each release of F9 pauses the extra horses, the next "
       "resumes them\n           Each switch writes a line to the log (\"extra horses paused (F9 "
       "resumes)\")"},
      {"toggle_key=numpad5", 0, "toggle_key NumPad5: each release of NumPad5 pauses"},
      {"toggle_key=W", 1,
       "WARNING  line 2: toggle_key W is a key the game uses while you ride or walk\n"
       "           As written: \"toggle_key=W\"\n"
       "           W moves forward, on foot and on horseback: every time you press it to play, "
       "Tamberlo also pauses or resumes its extra horses."},
      {"toggle_key=d", 1, "toggle_key D is a key the game uses while you ride or walk"},
      {"toggle_key=F99", 1,
       "WARNING  line 2: toggle_key \"F99\" names no key\n"
       "           As written: \"toggle_key=F99\"\n"
       "           The plugin says so once in its log (\"toggle_key \"F99\"...\") and no key "
       "pauses "
       "the extra horses.\n"
       "           Did you mean F9? Fix: toggle_key=F9\n"},
      // Nothing is trimmed, as in every value.
      {"toggle_key=F9 ", 1, "Did you mean F9? Fix: toggle_key=F9\n"},
      {"toggle_key=Num 5", 1, "Did you mean NumPad5?"},
      {"toggle_key=PgUp", 1, "Did you mean PageUp?"},
      {"toggle_key=F09", 1, "Did you mean F9?"},
      {"toggle_key=scrollock", 1, "Did you mean ScrollLock?"},
      {"toggle_key=Space", 1, "Fix: name one of F1-F12, A-Z,", "Did you mean"},
      {"toggle_ky=F9", 1, "\"toggle_ky\": did you mean toggle_key?"},
      {"#toggle_key=F9", 0, "It sets nothing: remove the # to set toggle_key.", "toggle_key F9:"},
      {"toggle_key=F9\ntoggle_key=F10", 1, "It was set on line 2 too"},
      {"other=x", 1, "it reads only spawn_frequency, horse_models and toggle_key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sim::GameDir game;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // checker opens the file. Binary mode keeps the line ends as written.
    std::ofstream("Horses.dat", std::ios::binary) << models << c.line << "\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunChecker("tamberlo-check", {"Horses.dat"}, out, err), c.status) << out.str();
    EXPECT_THAT(out.str(), HasSubstr(c.said)) << out.str();
    // The empty text has to be skipped: each string contains it, so the negated match would fail
    // for rows that forbid nothing.
    if (*c.notSaid != '\0') EXPECT_THAT(out.str(), Not(HasSubstr(c.notSaid))) << out.str();
  }
}

// Leaving the setting out is valid: status 0, and the report doesn't even mention the name.
TEST(ToggleKeyReview, WithoutTheSettingNothingIsSaidOfIt) {
  sim::GameDir game;
  std::ofstream("Horses.dat", std::ios::binary) << "horse_models=a_c_horse_morgan_bay\n";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunChecker("tamberlo-check", {"Horses.dat"}, out, err), 0) << out.str();
  EXPECT_THAT(out.str(), Not(HasSubstr("toggle_key"))) << out.str();
}

// The guess ignores case, inner blanks and leading zeros, and knows short or misspelt names. With
// nothing to suggest it returns an empty string, as for xyzzy and for empty input.
TEST(ToggleKeyReview, MeantKeyName) {
  EXPECT_EQ(MeantKeyName("f 12"), "F12");
  EXPECT_EQ(MeantKeyName("numpad05"), "NumPad5");
  EXPECT_EQ(MeantKeyName("Del"), "Delete");
  EXPECT_EQ(MeantKeyName("pagedwn"), "PageDown");
  EXPECT_EQ(MeantKeyName("xyzzy"), "");
  EXPECT_EQ(MeantKeyName(""), "");
}

}  // namespace
}  // namespace tamberlo::check
