#include "common/known_models.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/game_horse_models.h"
#include "common/game_models.h"
#include "content/model_lists.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/model_catalog.h"
#include "tests/run_command.h"

namespace tamberlo::common {
namespace {

using namespace std::string_literals;

struct DataRow {
  std::string name;
  uint32_t hash;
  std::string source;
};

// The rows of the data file, read here on their own.
std::vector<DataRow> DataFileRows() {
  std::ifstream file(TAMBERLO_SOURCE_DIR "/common/data/horse-models.tsv");
  EXPECT_TRUE(file.is_open());
  std::vector<DataRow> rows;
  std::string line;
  bool header = true;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::exchange(header, false)) continue;
    std::istringstream fields(line);
    DataRow row;
    std::string hash;
    std::getline(fields, row.name, '\t');
    std::getline(fields, hash, '\t');
    std::getline(fields, row.source);
    row.hash = static_cast<uint32_t>(std::stoul(hash, nullptr, 16));
    rows.push_back(row);
  }
  return rows;
}

// The table the build generates holds every row of the data file as it is,
// and the sample settings' models as config/Horses.dat has them.
TEST(GameHorseModels, AreTheDataFilesRowsAndTheSampleSettingsModels) {
  std::vector<DataRow> rows = DataFileRows();
  auto table = GameHorseModels();
  ASSERT_EQ(table.size(), rows.size());
  EXPECT_GT(rows.size(), 140u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(table[i].name, rows[i].name);
    EXPECT_EQ(table[i].hash, rows[i].hash) << rows[i].name;
    EXPECT_EQ(table[i].hashFromGame, rows[i].source == "list") << rows[i].name;
  }
  std::ifstream sample(TAMBERLO_SOURCE_DIR "/config/Horses.dat");
  std::string line;
  std::vector<std::string> written;
  while (std::getline(sample, line)) {
    if (line.rfind("horse_models=", 0) != 0) continue;
    std::istringstream models(line.substr(13));
    for (std::string model; std::getline(models, model, ',');) written.push_back(model);
  }
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(std::vector<std::string>(SampleSettingsHorseModels().begin(),
                                     SampleSettingsHorseModels().end()),
            written);
}

// The table of ped models holds every row of its data file as it is, the
// file says where it comes from on its first line, and each row's hash is the
// game's hash of its name: the one the simulated world and the tests compute.
TEST(GameModels, AreTheDataFilesRowsEachWithTheHashOfItsName) {
  std::ifstream file(TAMBERLO_SOURCE_DIR "/common/data/ped-models.tsv");
  ASSERT_TRUE(file.is_open());
  std::string line;
  std::getline(file, line);
  EXPECT_THAT(line, ::testing::StartsWith("# Copied unchanged (below this line) from the "
                                          "project's shared data about the game: "
                                          "shared/data/ped-models.tsv."));
  auto table = GameModels();
  size_t row = 0;
  size_t horses = 0;
  bool header = true;
  const std::map<std::string, GameModelKind> kinds = {{"horse", GameModelKind::kHorse},
                                                      {"animal", GameModelKind::kAnimal},
                                                      {"person", GameModelKind::kPerson},
                                                      {"saddle", GameModelKind::kSaddle}};
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || std::exchange(header, false)) continue;
    std::istringstream fields(line);
    std::string name, hash, kind;
    std::getline(fields, name, '\t');
    std::getline(fields, hash, '\t');
    std::getline(fields, kind);
    ASSERT_LT(row, table.size()) << name;
    EXPECT_EQ(table[row].name, name);
    EXPECT_EQ(table[row].hash, static_cast<uint32_t>(std::stoul(hash, nullptr, 16))) << name;
    EXPECT_EQ(table[row].hash, sim::JenkinsHash(name)) << name;
    ASSERT_EQ(kinds.count(kind), 1u) << line;
    EXPECT_EQ(table[row].kind, kinds.at(kind)) << name;
    EXPECT_EQ(table[row].kind == GameModelKind::kHorse, IsKnownHorseModel(name)) << name;
    horses += kind == "horse" ? 1 : 0;
    ++row;
  }
  EXPECT_EQ(row, table.size());
  EXPECT_GT(row, 1900u);
  EXPECT_EQ(horses, KnownHorseModels().size());
}

// The build step that makes the table refuses a row it cannot read, a name
// twice, and sample settings naming a model the data file lacks.
TEST(GameHorseModels, TheBuildRefusesAMalformedDataFileOrSample) {
  const std::string morgan = "a_c_horse_morgan_bay\t0x790B9F4B\tlist\n";
  static const std::string deer = "a_c_deer_01\t0x423417A7\tanimal\n";
  static const std::string pedMorgan = "a_c_horse_morgan_bay\t0x790B9F4B\thorse\n";
  struct Case {
    std::string rows;
    std::string sample;
    int status;
    std::string says;
    std::string peds = deer + pedMorgan;
  } cases[] = {
      {morgan, "A_C_HORSE_MORGAN_BAY", 0, "{\"a_c_horse_morgan_bay\", 0x790B9F4Bu, true},"},
      {morgan, "a_c_horse_morgan_bay", 0,
       "{\"a_c_deer_01\", 0x423417A7u, GameModelKind::kAnimal},"},
      // The ped models: their own rows, and their horses the horse models.
      {morgan, "a_c_horse_morgan_bay", 1, "peds.tsv:4: not a row",
       deer + "a_c_elk_01\t0x1\tanimal\n"},
      {morgan, "a_c_horse_morgan_bay", 1, "peds.tsv:3: not a row",
       "a_c_deer_01\t0x423417A7\tbird\n" + pedMorgan},
      {morgan, "a_c_horse_morgan_bay", 1, "peds.tsv:4: a_c_deer_01 is listed twice",
       deer + deer + pedMorgan},
      {morgan, "a_c_horse_morgan_bay", 1, "peds.tsv: 0 horses", deer},
      {morgan, "a_c_horse_morgan_bay", 1, "peds.tsv:3: a_c_deer_01 is a horse, but not one of",
       "a_c_deer_01\t0x423417A7\thorse\n" + pedMorgan},
      {morgan, "a_c_horse_morgan_bay", 1,
       "peds.tsv:4: a_c_horse_morgan_bay has the hash 0x790B9F4C",
       deer + "a_c_horse_morgan_bay\t0x790B9F4C\thorse\n"},
      {"a_c_horse_Morgan_bay\t0x790B9F4B\tlist\n", "a_c_horse_morgan_bay", 1,
       "models.tsv:3: not a row"},
      {"a_c_horse_morgan_bay\t0x790B9F4\tlist\n", "a_c_horse_morgan_bay", 1,
       "models.tsv:3: not a row"},
      {"a_c_horse_morgan_bay\t0x790B9F4B\tguess\n", "a_c_horse_morgan_bay", 1,
       "models.tsv:3: not a row"},
      {morgan + morgan, "a_c_horse_morgan_bay", 1,
       "models.tsv:4: a_c_horse_morgan_bay is listed twice"},
      {morgan, "a_c_horse_morgan_bay,a_c_horse_unicorn", 1,
       "\"a_c_horse_unicorn\" is not a horse model of the game"},
  };
  char folder[] = "/tmp/tamberlo-models-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  for (const Case& c : cases) {
    std::ofstream(dir + "/models.tsv") << "# a comment\nname\thash\tsource\n" << c.rows;
    std::ofstream(dir + "/peds.tsv") << "# a comment\nname\thash\tkind\n" << c.peds;
    std::ofstream(dir + "/Horses.dat") << "spawn_frequency=0.05\nhorse_models=" << c.sample << "\n";
    std::remove((dir + "/out.cc").c_str());
    auto [output, status] =
        RunCommand("cmake -DPEDS=" + dir + "/peds.tsv -DMODELS=" + dir +
                   "/models.tsv -DSAMPLE=" + dir + "/Horses.dat -DOUTPUT=" + dir + "/out.cc -P " +
                   TAMBERLO_SOURCE_DIR "/cmake/game-horse-models.cmake");
    EXPECT_EQ(status, c.status) << c.rows << c.peds << output;
    std::ifstream out(dir + "/out.cc");
    std::string written((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    // The message as one line: cmake wraps it, indenting each line.
    std::string flat;
    for (char ch : output) {
      if (ch != '\n' && ch != ' ')
        flat += ch;
      else if (!flat.empty() && flat.back() != ' ')
        flat += ' ';
    }
    EXPECT_THAT((c.status == 0 ? written : flat), ::testing::HasSubstr(c.says)) << output;
    EXPECT_EQ(written.empty(), c.status != 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(KnownHorseModels, AreTheSimulatedGamesHorsesAndHoldTheStockModels) {
  sim::ModelCatalog catalog;
  const auto& horses = catalog.OfKind(sim::ModelKind::kHorse);
  ASSERT_EQ(horses.size(), KnownHorseModels().size());
  for (size_t i = 0; i < horses.size(); ++i) EXPECT_EQ(horses[i]->name, KnownHorseModels()[i]);
  for (const char* stock : StockHorseModels) EXPECT_TRUE(IsKnownHorseModel(stock)) << stock;
}

// A name the checker calls a model of the game (a horse or not) is found by
// the simulated game under the hash the plugin asks for, and one it does not
// know is not.
TEST(KnownHorseModels, KnownExactlyWhenTheSimulatedGameHasTheModel) {
  sim::ModelCatalog catalog;
  const std::string names[] = {
      "a_c_horse_morgan_bay",
      "A_C_Horse_Morgan_Bay",
      "a_c_horse_turkoman_gold",
      "A_C_HORSE_GYPSYCOB_PIEBALD",
      "p_c_horse_01",
      "a_c_horsemule_01",
      "a_c_horse_turkomen_gold",
      "a_c_horse_arabianwhite",
      "arabian_white",
      "a_c_horse_morgan_bay\0junk"s,
      "a_c_horse_morgan_bay ",
      " a_c_horse_morgan_bay",
      "a_c_horse_morgan_bay\r",
      "a_c_horse_morgan_bay\tx",
      "a_c_horse_morgan",
      "a_c_horse_morgan_b\xE4y",
      "a_c_deer_01",
      "A_C_Donkey_01",
      "a_m_m_valtownfolk_01",
      "western_saddle_01",
      "a_c_deer_01\0junk"s,
      "a_c_deer_1",
      "",
      "\0a_c_horse_morgan_bay"s,
  };
  for (const std::string& name : names) {
    // The plugin hands the game a C string: the hash covers the bytes up to a NUL.
    const sim::ModelInfo* model = catalog.Find(sim::JenkinsHash(name.c_str()));
    bool horse = model != nullptr && model->kind == sim::ModelKind::kHorse;
    EXPECT_EQ(IsKnownHorseModel(name), horse) << name;
    const GameModel* known = GameModelOf(name);
    EXPECT_EQ(known != nullptr, model != nullptr) << name;
    if (known != nullptr && model != nullptr) {
      EXPECT_EQ(known->name, model->name) << name;
    }
  }
}

TEST(KnownHorseModels, WellFormedNamesAreLettersDigitsAndUnderscores) {
  EXPECT_TRUE(IsWellFormedModelName("a_c_horse_mustang_goldendun"));
  EXPECT_TRUE(IsWellFormedModelName("A_C_Horse_Turkoman_Gold"));
  for (const char* bad :
       {"", "a_c_horse_morgan_bay ", "bay;palomino", "a\tb", "morgan-bay", "b\xE4y"}) {
    EXPECT_FALSE(IsWellFormedModelName(bad)) << bad;
  }
}

}  // namespace
}  // namespace tamberlo::common
