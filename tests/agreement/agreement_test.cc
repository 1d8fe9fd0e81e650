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

#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"
#include "log/log.h"
#include "tests/agreement/agreement_fixture.h"

namespace tamberlo {
namespace {

using namespace std::string_literals;

const std::string kModels = "horse_models=a_c_horse_morgan_bay,a_c_horse_arabian_white\n";
const std::vector<std::string> kModelList = {"a_c_horse_morgan_bay", "a_c_horse_arabian_white"};

std::string Cell(std::string text, size_t width) {
  for (size_t at = text.find("\\x0A"); at != std::string::npos; at = text.find("\\x0A", at))
    text.replace(at, 4, "\\n");
  std::string cell = text.substr(0, width);
  return cell + std::string(width - cell.size(), ' ');
}

std::string Summary(const CheckerVerdict& verdict) {
  size_t at = verdict.out.find("Summary: ");
  std::string line = verdict.out.substr(at + 9, verdict.out.find('\n', at) - at - 9);
  size_t verdictAt = line.find(". ");
  return "exit " + std::to_string(verdict.status) + " " + line.substr(verdictAt + 2);
}

std::string Did(const PluginOutcome& plugin) {
  const sim::RunFigures& f = plugin.figures;
  if (f.pluginStopped) return "stopped at start-up";
  char text[160];
  std::snprintf(text, sizeof text,
                "%llu/%llu wild horses: %llu decisions, %llu horses, %llu caught",
                static_cast<unsigned long long>(f.wildHorsesExamined),
                static_cast<unsigned long long>(f.wildHorses),
                static_cast<unsigned long long>(f.spawnDecisions),
                static_cast<unsigned long long>(f.horsesCreated),
                static_cast<unsigned long long>(plugin.caught));
  return text;
}

TEST(Agreement, CheckerVerdictFitsWhatThePluginDidOnFilesPlayersWrite) {
  struct Row {
    std::string bytes;
    int status;  // the checker's exit status
    Meant meant;
    std::string says = "";  // a line the report must hold
  };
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
      {"horse_models=a_c_horse_unicorn\n", 1, {{}, {"a_c_horse_unicorn"}}, "unknown to Tamberlo"},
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
      {"spawn_frequency=0\n" + kModels, 2, {0.0f, kModelList}, "means practically never"},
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
    SCOPED_TRACE(common::VisibleText(row.bytes));
    CheckerVerdict verdict = CheckBytes(row.bytes);
    PluginOutcome plugin = RunPlugin(ShortRun(game, row.bytes, 7, 0.5));
    EXPECT_EQ(verdict.status, row.status) << verdict.out;
    EXPECT_THAT(verdict.out, ::testing::HasSubstr(row.says)) << verdict.out;
    std::string why = Disagreement(verdict, plugin, row.meant);
    EXPECT_EQ(why, "") << verdict.out << Did(plugin);
    table += Cell(common::VisibleText(row.bytes, 90), 96) + " | " + Cell(Summary(verdict), 72) +
             " | " + Did(plugin) + (why.empty() ? "" : "  DISAGREE: " + why) + "\n";
  }
  std::cout << table;
}

// Player-like variants of good files: each fault a player makes, one to three
// at a time, on a seeded draw. The plugin's behaviour follows from what its
// own reading of the file gives, so files that read alike share one run.
class Variants {
 public:
  explicit Variants(uint32_t seed) : random_(seed) {}

  std::tuple<std::string, Meant> Next() {
    static const std::vector<std::string> chances = {"0.05", "0.5", "1", "0.25", "0", "2"};
    const auto& known = common::KnownHorseModels();
    Meant meant;
    std::string chance;
    if (Below(4) != 0) {
      chance = chances[Below(chances.size())];
      meant.frequency = std::stof(chance);
    }
    // A few models only: files that read alike share a run in the world.
    size_t count = 1 + Below(2);
    for (size_t i = 0; i < count; ++i) meant.models.emplace_back(known[Below(3) * 7]);
    std::string frequencyKey = "spawn_frequency";
    std::string modelsKey = "horse_models";
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + meant.models[i];
    std::vector<std::string> lines;
    if (meant.frequency) lines.push_back(frequencyKey + "=" + chance);
    lines.push_back(modelsKey + "=" + list);
    if (Below(2) == 0) std::swap(lines.front(), lines.back());
    std::string lineBreak = "\n";
    bool finalBreak = Below(3) != 0;
    std::string start;
    const size_t settingLines = lines.size();
    for (size_t faults = 1 + Below(3); faults > 0; --faults) {
      std::string& line = lines[Below(settingLines)];
      switch (Below(14)) {
        case 0:
          line += ' ';
          break;  // trailing blank
        case 1:
          line.insert(line.find('='), " ");
          break;  // blank before "="
        case 2:
          lineBreak = "\r\n";
          break;  // Windows line breaks
        case 3:
          lineBreak = "\r";
          finalBreak = true;
          break;  // old Mac line breaks
        case 4:
          line.insert(Below(line.size() + 1), 1, '\0');
          break;  // a NUL
        case 5:
          start += "\xEF\xBB\xBF";
          break;  // a byte-order mark
        case 6:
          Replace(line, ",", ", ");
          break;  // blank after commas
        case 7:
          Replace(line, ",", ";");
          break;  // semicolons
        case 8:
          Replace(line, ".", ",");
          break;  // decimal comma
        case 9:
          line[Below(line.find('='))] ^= 0x20;
          break;  // case of a letter
        case 10:
          Typo(line);
          break;  // a typo in the name
        case 11:
          line.insert(Below(line.size() + 1), "\xE9");
          break;  // Latin-1 e acute
        case 12:
          line.insert(Below(line.size() + 1), "\t");
          break;  // a tab
        case 13:
          lines.emplace_back(Below(2) == 0 ? "  " : "");
          break;  // a line of blanks
      }
    }
    std::string bytes = start;
    for (size_t i = 0; i < lines.size(); ++i) {
      bytes += lines[i];
      if (i + 1 < lines.size() || finalBreak) bytes += lineBreak;
    }
    return {bytes, meant};
  }

 private:
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  static void Replace(std::string& line, const std::string& from, const std::string& to) {
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
  }

  void Typo(std::string& line) {
    size_t end = line.find('=');
    if (end == std::string::npos || end < 3) return;
    size_t at = 1 + Below(end - 2);
    switch (Below(3)) {
      case 0:
        line.erase(at, 1);
        break;
      case 1:
        std::swap(line[at], line[at + 1]);
        break;
      default:
        line[at] = line[at] == 'e' ? 'a' : 'e';
        break;
    }
  }

  std::mt19937 random_;
};

// What the plugin's own reading makes of the file Horses.dat (its log lines
// dropped): what decides its run.
std::string ReadingOfFile() {
  SetLogSink([](std::string_view) {});
  DictDataFile settings("Horses.dat");
  if (!settings.Load()) {
    SetLogSink(nullptr);
    return "stopped";
  }
  std::string key = "loaded|";
  try {
    key += std::to_string(settings.GetFloat(kSpawnFrequencyKey, kDefaultSpawnFrequency));
  } catch (const std::exception& failure) {
    key += failure.what();
  }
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

TEST(Agreement, HoldsOnThousandsOfPlayerLikeVariants) {
  constexpr int kFiles = kVariantFiles;
  Variants variants(20261216);
  std::map<std::string, PluginOutcome> runs;  // by the plugin's reading
  std::map<std::string, int> disagreements;
  int shown = 0;
  sim::GameDir game;  // the checker's file and the runs' game folder
  for (int i = 0; i < kFiles; ++i) {
    auto [bytes, meant] = variants.Next();
    CheckerVerdict verdict = CheckBytes(bytes);
    std::string reading = ReadingOfFile();
    auto run = runs.find(reading);
    if (run == runs.end())
      run = runs.emplace(reading, RunPlugin(ShortRun(game, bytes, 3, 0.05))).first;
    std::string why = Disagreement(verdict, run->second, meant);
    if (why.empty()) continue;
    ++disagreements[why];
    if (shown++ < 10) {
      ADD_FAILURE() << why << "\nfile: " << common::VisibleText(bytes) << "\n"
                    << verdict.out << Did(run->second);
    }
  }
  EXPECT_THAT(disagreements, ::testing::IsEmpty());
  std::cout << kFiles << " files, " << runs.size() << " distinct readings run in the world\n";
}

}  // namespace
}  // namespace tamberlo
