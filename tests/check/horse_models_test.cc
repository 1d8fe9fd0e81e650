// The players' catalogue of the game's horse models, the words it gives each
// model, and the model the checker suggests for a name that is none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check/checker.h"
#include "check/names/horse_model_words.h"
#include "check/names/horse_models_text.h"
#include "check/names/meant_horse_model.h"
#include "common/known_models.h"
#include "core/version.h"

namespace tamberlo::check {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

TEST(HorseModelWords, SayTheBreedAndCoatTheNameSays) {
  struct Case {
    const char* model;
    const char* group;
    const char* words;
    bool complete;
  } cases[] = {
      {"a_c_horse_turkoman_gold", "Turkoman", "Turkoman, gold", true},
      {"a_c_horse_kentuckysaddle_buttermilkbuckskin_pc", "Kentucky Saddle",
       "Kentucky Saddle, buttermilk buckskin (pc)", true},
      {"a_c_horse_nokota_reversedappleroan", "Nokota", "Nokota, reverse dapple roan", true},
      {"a_c_horse_norfolkroadster_dappledbuckskin", "Norfolk Roadster",
       "Norfolk Roadster, dappled buckskin", true},
      {"a_c_horse_gang_charles_endlesssummer", "Horses of the gang",
       "Gang horse, Charles, endless summer", true},
      {"a_c_horsemulepainted_01", "Mules", "Mule, painted 01", true},
      {"p_c_horse_01", "Other horse models", "Horse 01", true},
      // A part it cannot read stays as written.
      {"a_c_horse_turkoman_zebrastripes", "Turkoman", "Turkoman, zebrastripes", false},
  };
  for (const Case& c : cases) {
    HorseModelWords words = WordsOfHorseModel(c.model);
    EXPECT_EQ(words.group, c.group) << c.model;
    EXPECT_EQ(words.words, c.words) << c.model;
    EXPECT_EQ(words.complete, c.complete) << c.model;
  }
  // Every model of the game reads as words: a new coat word in the data shows here.
  for (std::string_view model : common::KnownHorseModels())
    EXPECT_TRUE(WordsOfHorseModel(model).complete)
        << model << ": " << WordsOfHorseModel(model).words;
}

// What was written, and the model suggested for it (empty: none).
TEST(MeantHorseModel, FindsTheModelAPlayerPlainlyMeant) {
  const std::string morgan = "a_c_horse_morgan_bay";
  const std::string gold = "a_c_horse_turkoman_gold";
  const std::string white = "a_c_horse_arabian_white";
  const std::map<std::string, std::string> cases = {
      {"a_c_horse_turkomen_gold", gold},  // a typo
      {"a_c_horse_arabianwhite", white},  // an underscore missing
      {"a_c_horse__morgan_bay", morgan},  // one too many
      {"arabian_white", white},           // the start left out
      {"horse_morgan_bay", morgan},       // part of it
      {"c_horse_turkoman_gold", gold},    // its first letter left out
      {"_c_horse_turkoman_gold", gold},
      {"Arabian White", white},    // breed and coat as words
      {"Arabian (White)", white},  // as the catalogue says them
      {"White Arabian", white},    // in another order
      {"a_c_horse_kentucky_saddle_black", "a_c_horse_kentuckysaddle_black"},
      {"a_c_horse_mroganbay", morgan},  // two letters swapped
      {"a_c_horse_tenesseewalker_redraon", "a_c_horse_tennesseewalker_redroan"},  // two typos
      // A model file's name, or its path.
      {"a_c_horse_turkoman_gold.ydd", gold},
      {"a_c_horse_turkoman_gold.YTD", gold},
      {"a_c_horse_turkoman_gold.yft", gold},
      {"C:\\Games\\RDR2\\models\\a_c_horse_turkoman_gold.yft", gold},
      {"peds/a_c_horse_turkoman_gold.ydd", gold},
      // In quotes.
      {"\"a_c_horse_turkoman_gold\"", gold},
      {"'a_c_horse_turkoman_gold'", gold},
      {"\xE2\x80\x9C"
       "a_c_horse_turkoman_gold\xE2\x80\x9D",
       gold},  // typographic quotes
      // A line pasted from the catalogue, marked or not.
      {"a_c_horse_turkoman_gold           Turkoman, gold", gold},
      {"  * a_c_horse_morgan_bay   Morgan, bay", morgan},
      // Letters that look Latin, invisible characters, another blank.
      {"a_c_horse_turkom\xD0\xB0n_gold", gold},       // Cyrillic a
      {"a_c_h\xD0\xBErse_turkoman_gold", gold},       // Cyrillic o
      {"\xEF\xBD\x81_c_horse_turkoman_gold", gold},   // fullwidth a
      {"a_c_horse_turkoman\xE2\x80\x8B_gold", gold},  // a zero-width space
      {"a_c_horse_turkoman_gold\xE2\x80\x8B", gold},
      {"a_c_horse_morgan\xC2\xA0"
       "bay",
       morgan},  // a no-break space
      // Two models equally close: no suggestion.
      {"a_c_horse_arabian_redchestnut_p", ""},
      // Nothing close.
      {"a_c_horse_unicorn", ""},
      {"a_c_horse_morgan", ""},
      {"a_c_horse_turkoman", ""},
      {"a_c_horse_bay", ""},
      {"a_c_deer_01", ""},
      {"", ""},
  };
  for (const auto& [written, meant] : cases) {
    std::optional<std::string_view> found = MeantHorseModel(written);
    EXPECT_EQ(found.value_or(""), meant) << written;
  }
}

// The zip's Tamberlo\HorseModels.txt: how to use a name first, then every
// model of the game once, under its group, with its words, the sample
// settings' models marked; Windows line breaks.
TEST(HorseModelsText, ListsEveryModelOnceByGroupWithItsWordsAndMarksTheSample) {
  std::string text = HorseModelsText();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_THAT(lines[0], HasSubstr(kVersion));
  EXPECT_THAT(text, HasSubstr("write its name after horse_models= in Tamberlo\\Horses.dat"));

  // The sample settings' models, as config/Horses.dat has them.
  std::ifstream sample(TAMBERLO_SOURCE_DIR "/config/Horses.dat");
  std::vector<std::string> sampleModels;
  for (std::string line; std::getline(sample, line);) {
    if (line.rfind("horse_models=", 0) != 0) continue;
    std::istringstream models(line.substr(13));
    for (std::string model; std::getline(models, model, ',');) sampleModels.push_back(model);
  }
  ASSERT_FALSE(sampleModels.empty());

  std::map<std::string, int> seen;
  std::vector<std::string> groups;
  std::string group;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] != ' ') group = line;
    if (line.rfind("    a_c_", 0) != 0 && line.rfind("  * ", 0) != 0 &&
        line.rfind("    p_c_", 0) != 0)
      continue;
    std::string model = line.substr(4, line.find(' ', 4) - 4);
    std::string words = line.substr(line.find_first_not_of(' ', 4 + model.size()));
    ++seen[model];
    if (groups.empty() || groups.back() != group) groups.push_back(group);
    HorseModelWords expected = WordsOfHorseModel(model);
    EXPECT_EQ(words, expected.words) << line;
    EXPECT_EQ(group, expected.group) << line;
    bool inSample =
        std::find(sampleModels.begin(), sampleModels.end(), model) != sampleModels.end();
    EXPECT_EQ(line[2] == '*', inSample) << line;
  }
  for (std::string_view model : common::KnownHorseModels())
    EXPECT_EQ(seen[std::string(model)], 1) << model;
  EXPECT_EQ(seen.size(), common::KnownHorseModels().size());
  // Each group once, its models together.
  std::vector<std::string> distinct = groups;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

// tamberlo-check --list-models prints the same catalogue, with the line breaks
// of the console; --help names it.
TEST(HorseModelsText, IsWhatTheCheckerListsOnItsCommandLine) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunChecker("tamberlo-check", {"--list-models"}, out, err), 0);
  EXPECT_EQ(out.str(), HorseModelsText("\n"));
  EXPECT_EQ(err.str(), "");
  std::ostringstream help;
  RunChecker("tamberlo-check", {"--help"}, help, err);
  EXPECT_THAT(help.str(), HasSubstr("--list-models      prints every horse model of the game"));
}

}  // namespace
}  // namespace tamberlo::check
