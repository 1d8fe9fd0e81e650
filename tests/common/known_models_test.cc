#include "common/known_models.h"

#include <gtest/gtest.h>

#include <string>

#include "content/model_lists.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/model_catalog.h"

namespace tamberlo::common {
namespace {

using namespace std::string_literals;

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
