#include "common/known_models.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/game_horse_models.h"
#include "content/model_lists.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/model_catalog.h"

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

TEST(KnownHorseModels, AreTheSimulatedGamesHorsesAndHoldTheStockModels) {
  sim::ModelCatalog catalog;
  const auto& horses = catalog.OfKind(sim::ModelKind::kHorse);
  ASSERT_EQ(horses.size(), KnownHorseModels().size());
  for (size_t i = 0; i < horses.size(); ++i) EXPECT_EQ(horses[i]->name, KnownHorseModels()[i]);
  for (const char* stock : StockHorseModels) EXPECT_TRUE(IsKnownHorseModel(stock)) << stock;
}

// A name the checker calls known is found by the simulated game under the
// hash the plugin asks for, and one it does not know is not.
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
      "",
      "\0a_c_horse_morgan_bay"s,
  };
  for (const std::string& name : names) {
    // The plugin hands the game a C string: the hash covers the bytes up to a NUL.
    const sim::ModelInfo* model = catalog.Find(sim::JenkinsHash(name.c_str()));
    bool loads = model != nullptr && model->kind == sim::ModelKind::kHorse;
    EXPECT_EQ(IsKnownHorseModel(name), loads) << name;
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
