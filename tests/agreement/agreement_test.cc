// The checker against the plugin: for each settings file the checker's verdict
// must fit what the plugin did with the same bytes in the simulated world.
// One table of files players write, then a seeded generator of their variants.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/visible_text.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"
#include "log/log.h"
#include "tests/agreement/agreement_fixture.h"

namespace tamberlo {
namespace {

using namespace std::string_literals;

// This settings line and kModelList name the same two models in the same order. Rows put the line
// into the file and give the list as what the player meant, so the two must change together.
const std::string kModels = "horse_models=a_c_horse_morgan_bay,a_c_horse_arabian_white\n";
const std::vector<std::string> kModelList = {"a_c_horse_morgan_bay", "a_c_horse_arabian_white"};

// Brings a text to exactly `width` characters for a table column, cutting a long one and padding a
// short one with blanks. Escaped line feeds are shortened first: a letter followed by \x0A, at
// width 6, becomes the letter, \n and three blanks.
std::string Cell(std::string text, size_t width) {
  // Each replacement turns four characters into two. The search can resume at the same index
  // because a backslash followed by n cannot begin another match, so the loop ends.
  for (size_t at = text.find("\\x0A"); at != std::string::npos; at = text.find("\\x0A", at))
    text.replace(at, 4, "\\n");
  std::string cell = text.substr(0, width);
  // The cell is never longer than `width` after substr, so this unsigned subtraction cannot wrap.
  return cell + std::string(width - cell.size(), ' ');
}

// Shortens the report to the exit status and the part of its summary line after the first full
// stop and blank. A line such as "Summary: 1 file. Has errors" with status 2 gives "exit 2 Has
// errors". The report must hold such a line, as neither search result is tested.
std::string Summary(const CheckerVerdict& verdict) {
  size_t at = verdict.out.find("Summary: ");
  // The 9 is the length of "Summary: ". With the marker at 20 and the line's end at 50, the text
  // starts at 29 and runs for 21 characters.
  std::string line = verdict.out.substr(at + 9, verdict.out.find('\n', at) - at - 9);
  size_t verdictAt = line.find(". ");
  return "exit " + std::to_string(verdict.status) + " " + line.substr(verdictAt + 2);
}

// Puts the run into one line for the printed table and for failure messages. A plugin that stopped
// at start-up is reported as such, without any counts.
std::string Did(const PluginOutcome& plugin) {
  const sim::RunFigures& f = plugin.figures;
  if (f.pluginStopped) return "stopped at start-up";
  // Five 64-bit counts of up to 20 digits, 43 fixed characters and the terminator need 144 bytes,
  // so the text is not cut.
  char text[160];
  // The casts make each argument the type that %llu requires, whatever integer type the figures
  // have.
  std::snprintf(text, sizeof text,
                "%llu/%llu wild horses: %llu decisions, %llu horses, %llu caught",
                static_cast<unsigned long long>(f.wildHorsesExamined),
                static_cast<unsigned long long>(f.wildHorses),
                static_cast<unsigned long long>(f.spawnDecisions),
                static_cast<unsigned long long>(f.horsesCreated),
                static_cast<unsigned long long>(plugin.caught));
  return text;
}

// Hands the bytes of each row to the checker and to a simulated run, then tests three things: the
// exit status, the expected report text, and whether the verdict fits both the run and what the
// player meant.
TEST(Agreement, CheckerVerdictFitsWhatThePluginDidOnFilesPlayersWrite) {
  struct Row {
    std::string bytes;
    int status;  // the checker's exit status
    Meant meant;
    std::string says = "";  // a line the report must hold
  };
  // The s suffix keeps the bytes after a NUL, where a plain literal would end. Some literals are
  // split because the next character would extend the escape before it: the b and a of "bay" are
  // hex digits and would join \xA0, and a 1 directly after \0 would make one octal escape. In
  // \0001 no split is needed, since an octal escape takes at most three digits.
  const std::vector<Row> rows = {
      // Traps of the model list.
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay \n",
       2,
       {0.5f, {kModelList[0]}},
       "\"a_c_horse_morgan_bay \" ends in a blank"},
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan\tbay\n", 2, {0.5f, {}}, "holds a tab"},
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\r",
       2,
       {0.5f, {kModelList[0]}},
       "ends in a CR"},
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay;a_c_horse_morgan_palomino\n",
       2,
       {0.5f, {kModelList[0], "a_c_horse_morgan_palomino"}},
       "holds a semicolon"},
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\0\n"s,
       1,
       {0.5f, {kModelList[0]}},
       "holds a NUL byte"},
      {"spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_b\xE4y\n",
       2,
       {0.5f, {}},
       "holds a byte over 0x7F (\\xE4)"},
      {"horse_models=a_c_horse_morgan_bay, a_c_horse_arabian_white\n", 1, {{}, kModelList}},
      {"horse_models=a_c_horse_morgan_bay,,a_c_horse_arabian_white\n", 1, {{}, kModelList}},
      {"horse_models=A_C_Horse_Morgan_Bay\n", 0, {{}, {kModelList[0]}}},
      // Names that are no horse model of the game, and the model meant.
      {"horse_models=a_c_horse_unicorn\n",
       2,
       {{}, {"a_c_horse_unicorn"}},
       "Fix: pick a name from Tamberlo\\HorseModels.txt"},
      {"horse_models=a_c_horse_turkomen_gold,a_c_horse_arabianwhite,a_c_horse_turkoman_gold,"
       "A_C_HORSE_MORGAN_BAY\n",
       1,
       {{},
        {"a_c_horse_turkomen_gold", "a_c_horse_arabianwhite", "a_c_horse_turkoman_gold",
         "a_c_horse_morgan_bay"}},
       "\"a_c_horse_turkomen_gold\" is no model of the game\n"
       "           It never loads: each time it is drawn, creating the horse waits 300 ticks"},
      {"horse_models=arabian_white\n",
       2,
       {{}, {"arabian_white"}},
       "did you mean a_c_horse_arabian_white (Arabian, white)?"},
      {"horse_models=a_c_horse_kentucky_saddle_black,Arabian White\n",
       2,
       {{}, {"a_c_horse_kentucky_saddle_black", "Arabian White"}},
       "did you mean a_c_horse_kentuckysaddle_black (Kentucky Saddle, black)?"},
      {"horse_models=a_c_horse_gypsycob_piebald,A_C_HORSE_TURKOMAN_GOLD\n",
       0,
       {{}, {"a_c_horse_gypsycob_piebald", "a_c_horse_turkoman_gold"}}},
      // Other models of the game: the game loads them, Tamberlo creates them.
      {"spawn_frequency=1\nhorse_models=a_c_deer_01\n",
       1,
       {1.0f, {"a_c_deer_01"}},
       "model \"a_c_deer_01\" is a deer, not a horse"},
      {"spawn_frequency=1\nhorse_models=a_c_donkey_01\n",
       1,
       {1.0f, {"a_c_donkey_01"}},
       "\"a_c_donkey_01\"  loads (a donkey, not a horse)"},
      {"spawn_frequency=1\nhorse_models=a_c_wolf,a_m_m_valtownfolk_01\n",
       1,
       {1.0f, {"a_c_wolf", "a_m_m_valtownfolk_01"}},
       "is a man, not a horse"},
      {"spawn_frequency=1\nhorse_models=a_c_horse_unicorn\n",
       2,
       {1.0f, {"a_c_horse_unicorn"}},
       "It never loads"},
      // Names a player plainly meant as one model.
      {"horse_models=a_c_horse_turkoman_gold.ydd\n",
       2,
       {{}, {"a_c_horse_turkoman_gold.ydd"}},
       "did you mean a_c_horse_turkoman_gold (Turkoman, gold)?"},
      {"horse_models=\"a_c_horse_turkoman_gold\"\n",
       2,
       {{}, {"\"a_c_horse_turkoman_gold\""}},
       "did you mean a_c_horse_turkoman_gold (Turkoman, gold)?"},
      {"horse_models=Arabian (White),White Arabian\n",
       2,
       {{}, {"Arabian (White)", "White Arabian"}},
       "did you mean a_c_horse_arabian_white (Arabian, white)?"},
      {"horse_models=a_c_horse_turkoman_gold           Turkoman, gold\n",
       2,
       {{}, {"a_c_horse_turkoman_gold           Turkoman", " gold"}},
       "did you mean a_c_horse_turkoman_gold (Turkoman, gold)?"},
      {"horse_models=c_horse_turkoman_gold\n",
       2,
       {{}, {"c_horse_turkoman_gold"}},
       "did you mean a_c_horse_turkoman_gold (Turkoman, gold)?"},
      {"horse_models=a_c_horse_turkom\xD0\xB0n_gold,\xEF\xBD\x81_c_horse_morgan_bay\n",
       2,
       {{}, {"a_c_horse_turkom\xD0\xB0n_gold", "\xEF\xBD\x81_c_horse_morgan_bay"}},
       "holds the Cyrillic letter \\xD0\\xB0, which looks like a but is not ASCII"},
      {"horse_models=a_c_horse_turkoman\xE2\x80\x8B_gold,a_c_horse_morgan\xC2\xA0"
       "bay\n",
       2,
       {{},
        {"a_c_horse_turkoman\xE2\x80\x8B_gold",
         "a_c_horse_morgan\xC2\xA0"
         "bay"}},
       "did you mean a_c_horse_morgan_bay (Morgan, bay)?"},
      {"horse_models = a,b\n", 2, {{}, {"a", "b"}}},
      {"", 2, {{}, {}}},
      // Names the plugin never reads.
      {"spawn_frecuency=0.5\n" + kModels, 1, {0.5f, kModelList}, "did you mean spawn_frequency?"},
      {"=0.5\n" + kModels, 1, {0.5f, kModelList}, "has no name before the \"=\""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFspawn_frequency=0.5\n" + kModels,
       1,
       {0.5f, kModelList},
       "byte-order mark"},
      {"spawn_frequency = 0.5\n" + kModels, 1, {0.5f, kModelList}},
      {"Spawn_Frequency=0.5\n" + kModels, 1, {0.5f, kModelList}},
      {"spawn_frequency=1\nspawn_frequency=0.2\n" + kModels, 1, {0.2f, kModelList}},
      // The chance.
      {"spawn_frequency=1\n" + kModels, 0, {1.0f, kModelList}, "at most one extra horse every 8"},
      {"spawn_frequency=0.5 \n" + kModels, 0, {0.5f, kModelList}},
      {"\xEF\xBB\xBFspawn_frequency=0.5\r\n" + kModels, 0, {0.5f, kModelList}},
      {"spawn_frequency=5%\n" + kModels, 1, {0.05f, kModelList}},
      {"spawn_frequency=5\n" + kModels, 1, {5.0f, kModelList}},
      // Read as a chance that never wins, or at most 1 in 10000: an error.
      {"spawn_frequency=0,5\n" + kModels, 2, {0.5f, kModelList}, "reads as 0 (practically never)"},
      {"spawn_frequency=0\n" + kModels, 2, {0.0f, kModelList}, "Tamberlo is switched off"},
      {"spawn_frequency=-0.05\n" + kModels, 2, {-0.05f, kModelList}, "means never"},
      {"spawn_frequency=nan\n" + kModels, 2, {std::nanf(""), kModelList}},
      {"spawn_frequency=0.0001\n" + kModels, 0, {0.0001f, kModelList}},
      {"spawn_frequency=infinity\n" + kModels,
       1,
       {HUGE_VALF, kModelList},
       "spawn_frequency inf is more than 1"},
      {"spawn_frequency=1.0000000596046447753906251\n" + kModels,
       1,
       {1.00000012f, kModelList},
       "spawn_frequency 1.0000001 is more than 1"},
      {"spawn_frequency=,05\n" + kModels, 2, {0.05f, kModelList}},
      {"spawn_frequency=1e39\n" + kModels, 2, {{}, kModelList}},
      {"spawn_frequency=1e50\n" + kModels, 2, {{}, kModelList}, "out of a float's range"},
      // Lines that stop the plugin.
      {"# a comment\n" + kModels, 2, {}},
      {kModels + "spawn_frequency\n", 2, {}},
      {kModels + "  \n", 2, {}},
      {kModels + "a=b=c\nbad line\n", 2, {}},
      {"a\0b\n"s + kModels, 2, {}, "cannot parse line: a\\0b, please make sure"},
      // Not text at all.
      {"\xFF\xFEs\0=\0001\0"s, 2, {}},
      {"\xFF\xFEs\0p\0a\0w\0n\0_\0f\0r\0e\0q\0u\0e\0n\0c\0y\0=\0"
       "1\0\r\0\n\0"s,
       2,
       {},
       "The file is saved as UTF-16"},
      {"\x7F"
       "ELF\0\0\x01\n"s,
       2,
       {}},
      {"spawn_frequency=0.5\n\0\0\0\0horse_models=a_c_horse_morgan_bay\n"s,
       2,
       {0.5f, kModelList},
       "is not horse_models"},
  };
  sim::GameDir game;  // the checker's file and the runs' game folder
  std::string table =
      "\n" + Cell("File", 96) + " | " + Cell("Checker", 72) + " | Plugin in the simulated world\n";
  for (const Row& row : rows) {
    // Names the row in each failure below, in a visible form because the bytes may hold NULs, tabs
    // or line ends.
    SCOPED_TRACE(common::VisibleText(row.bytes));
    CheckerVerdict verdict = CheckBytes(row.bytes);
    // The run takes the bytes through its options, not from the file the checker read. Its seed
    // and length of 0.5 minutes are the same for every row, so differences between rows come from
    // their bytes.
    PluginOutcome plugin = RunPlugin(ShortRun(game, row.bytes, 7, 0.5));
    // EXPECT and not ASSERT: a failed row still reaches the table, and the rows after it still
    // run.
    EXPECT_EQ(verdict.status, row.status) << verdict.out;
    EXPECT_THAT(verdict.out, ::testing::HasSubstr(row.says)) << verdict.out;
    // A horse count that the checker misreads from the run's log is reported first and hides any
    // disagreement over the verdict.
    std::string why = Disagreement(verdict, plugin, row.meant);
    EXPECT_EQ(why, "") << verdict.out << Did(plugin);
    table += Cell(common::VisibleText(row.bytes, 90), 96) + " | " + Cell(Summary(verdict), 72) +
             " | " + Did(plugin) + (why.empty() ? "" : "  DISAGREE: " + why) + "\n";
  }
  std::cout << table;
}

// What the plugin's own reading makes of the file Horses.dat (its log lines
// dropped): what decides its run.
std::string ReadingOfFile() {
  // Silences the log while the settings are read. Both returns set the sink back to nullptr; an
  // exit that skipped this would leave the log silent for the simulated runs that follow.
  SetLogSink([](std::string_view) {});
  DictDataFile settings("Horses.dat");
  if (!settings.Load()) {
    SetLogSink(nullptr);
    return "stopped";
  }
  // Files with equal keys share one run, so whatever in the reading affects the run has to enter
  // the key. A chance of 0.5 with the two models of kModelList gives
  // "loaded|0.500000|a_c_horse_morgan_bay|a_c_horse_arabian_white".
  std::string key = "loaded|";
  try {
    key += std::to_string(settings.GetFloat(kSpawnFrequencyKey, kDefaultSpawnFrequency));
  } catch (const std::exception& failure) {
    // A chance that cannot be read adds its error message instead of a number, which keeps such
    // files apart from those with a readable chance.
    key += failure.what();
  }
  // The models enter in list order, so the same names in another order make another key and get a
  // run of their own.
  for (const std::string& model : settings.GetList(kHorseModelsKey)) key += "|" + model;
  SetLogSink(nullptr);
  return key;
}

// Under a sanitizer every fiber switch is tracked: the first thousand files
// serve there, and the plain build runs them all.
#if defined(TAMBERLO_ASAN) || defined(TAMBERLO_TSAN)
constexpr int kVariantFiles = 1000;
#else
constexpr int kVariantFiles = 3000;
#endif

// Checks every generated file but simulates only once for each distinct reading, which keeps
// thousands of files affordable. The verdict and the player's meaning are still compared file by
// file, even where the run is shared.
TEST(Agreement, HoldsOnThousandsOfPlayerLikeVariants) {
  constexpr int kFiles = kVariantFiles;
  // The fixed seed makes the generator repeat its files, so a reported disagreement can be
  // reproduced.
  sim::PlayerLikeFiles variants(20261216);
  std::map<std::string, PluginOutcome> runs;  // by the plugin's reading
  std::map<std::string, int> disagreements;
  int shown = 0;
  sim::GameDir game;  // the checker's file and the runs' game folder
  for (int i = 0; i < kFiles; ++i) {
    auto [bytes, meant] = variants.Next();
    // This has to come before ReadingOfFile: it writes the Horses.dat which that function reads.
    // The other way round, the run would be filed under the reading of the previous file.
    CheckerVerdict verdict = CheckBytes(bytes);
    std::string reading = ReadingOfFile();
    auto run = runs.find(reading);
    // The first file with a reading supplies the bytes for its run, and later files reuse the
    // stored outcome. Each run lasts 0.05 minutes, or 3 seconds, a tenth of a run in the table
    // test.
    if (run == runs.end())
      run = runs.emplace(reading, RunPlugin(ShortRun(game, bytes, 3, 0.05))).first;
    std::string why = Disagreement(verdict, run->second, meant);
    if (why.empty()) continue;
    // Counts every disagreement under its reason, including those that are not shown in full
    // below.
    ++disagreements[why];
    // Only the first ten get a detailed failure, which keeps the output readable. With 25
    // disagreements, ten are shown in full and the counts by reason add up to 25.
    if (shown++ < 10) {
      ADD_FAILURE() << why << "\nfile: " << common::VisibleText(bytes) << "\n"
                    << verdict.out << Did(run->second);
    }
  }
  // Fails if any reason was counted, and its message lists the reasons with their counts, which
  // covers the disagreements past the tenth.
  EXPECT_THAT(disagreements, ::testing::IsEmpty());
  // The second number is how many simulations were run, as `runs` holds one outcome for each
  // reading.
  std::cout << kFiles << " files, " << runs.size() << " distinct readings run in the world\n";
}

}  // namespace
}  // namespace tamberlo
