/*
 * Checks the model lists and the hash-keyed code table against sizes, positions and values written
 * out here. The list tests look at ends, repeats and spelling; the table tests check the raw rows
 * first, then the map looked up by signed key. The last test joins the two by sending each train
 * car model through CodeOf.
 */
#include "content/model_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/model_code_table.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Rows carry unsigned keys while the map is searched by signed ones; the cast keeps the 32 bits
// and changes only how they are read.
constexpr int32_t Signed(uint32_t key) {
  return static_cast<int32_t>(key);
}

// A nullopt result means the table has no such key, which stays distinct from any stored value.
std::optional<int32_t> CodeOf(const std::string& name) {
  auto found = ModelCodeTable.find(Signed(sim::JenkinsHash(name)));
  if (found == ModelCodeTable.end()) return std::nullopt;
  return found->second;
}

TEST(ModelLists, StockHorseModelsByBreed) {
  ASSERT_EQ(StockHorseModels.size(), 19u);
  EXPECT_STREQ(StockHorseModels.front(), "a_c_horse_kentuckysaddle_black");
  EXPECT_STREQ(StockHorseModels.back(), "a_c_horse_americanstandardbred_silvertailbuckskin");
  // Five Kentucky saddlers, five Morgans, four American paints, five standardbreds.
  std::vector<std::string> breeds;
  std::set<std::string> seen;
  const std::string prefix = "a_c_horse_";
  for (const char* model : StockHorseModels) {
    const std::string text = model;
    EXPECT_TRUE(seen.insert(text).second) << "duplicate " << text;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test, and the cut below relies on it.
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    // The breed runs from the prefix to the next underscore: in "a_c_horse_kentuckysaddle_black"
    // the prefix takes 10 characters and the underscore is at 24, which leaves 14 for
    // "kentuckysaddle".
    breeds.push_back(text.substr(prefix.size(), text.find('_', prefix.size()) - prefix.size()));
  }
  const std::string k = "kentuckysaddle", m = "morgan", p = "americanpaint",
                    s = "americanstandardbred";
  // Matched in order, so the breeds must stay grouped as well as counted: 5 + 5 + 4 + 5 makes the
  // 19 above.
  EXPECT_THAT(breeds, ElementsAre(k, k, k, k, k, m, m, m, m, m, p, p, p, p, s, s, s, s, s));
}

TEST(ModelLists, TrainCarModelsKeepTheirCapitals) {
  ASSERT_EQ(TrainCarModels.size(), 31u);
  std::set<std::string> seen;
  std::map<size_t, std::string> withCapitals;
  for (size_t i = 0; i < TrainCarModels.size(); ++i) {
    const std::string text = TrainCarModels[i];
    EXPECT_TRUE(seen.insert(text).second) << "duplicate " << text;
    for (char c : text) {
      // Keyed by position, so a name with several capitals still makes one entry. The cast is
      // needed because isupper is undefined for a negative char.
      if (std::isupper(static_cast<unsigned char>(c))) withCapitals[i] = text;
    }
  }
  const std::map<size_t, std::string> expected = {
      {10, "steamerDummy"}, {18, "privateObservationcar"}, {30, "winterSteamer"}};
  // Comparing whole maps also shows that no other entry has a capital.
  EXPECT_EQ(withCapitals, expected);
  EXPECT_STREQ(TrainCarModels.front(), "cart01");
  EXPECT_STREQ(TrainCarModels[7], "cart08");
  EXPECT_STREQ(TrainCarModels[24], "northcoalcar01x");
}

TEST(ModelCodeTable, RowsAndKeys) {
  ASSERT_EQ(std::size(ModelCodeRows), 63u);
  EXPECT_EQ(ModelCodeRows[0].key, 0xC8EF11A0u);
  EXPECT_EQ(ModelCodeRows[1].key, 0x22C976E4u);
  EXPECT_EQ(ModelCodeRows[2].key, 0x276DFE5Eu);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ModelCodeRows[i].value, 1) << i;
  EXPECT_EQ(ModelCodeRows[62].key, 0xA37D73F6u);
  EXPECT_EQ(ModelCodeRows[62].value, 6);

  // Every row's key is distinct, so every row made it into the table.
  ASSERT_EQ(ModelCodeTable.size(), 63u);
  for (const ModelCode& row : ModelCodeRows) {
    EXPECT_EQ(ModelCodeTable.at(Signed(row.key)), row.value);
    EXPECT_GE(row.value, 1);
    EXPECT_LE(row.value, 31);
  }
}

// Keys with the top bit set are negative when signed and come first, so the map begins at
// 0x824EBBB5 and ends at the largest key below 0x80000000.
TEST(ModelCodeTable, SignedKeyOrder) {
  // As unsigned numbers 0x02D03A4A would come first and 0xFECA2D33 last.
  EXPECT_EQ(ModelCodeTable.begin()->first, Signed(0x824EBBB5));
  EXPECT_EQ(ModelCodeTable.begin()->second, 12);
  EXPECT_EQ(ModelCodeTable.rbegin()->first, Signed(0x7DD49B09));
  EXPECT_EQ(ModelCodeTable.rbegin()->second, 8);
}

TEST(ModelCodeTable, TrainCarLookups) {
  // Of the train car models, exactly the first ten have a code.
  const std::map<std::string, int32_t> coded = {
      {"cart01", 27}, {"cart02", 24}, {"cart03", 25}, {"cart04", 19},  {"cart05", 24},
      {"cart06", 25}, {"cart07", 24}, {"cart08", 20}, {"handcart", 2}, {"trolley01x", 2},
  };
  for (const char* model : TrainCarModels) {
    auto expected = coded.find(model);
    if (expected == coded.end()) {
      EXPECT_EQ(CodeOf(model), std::nullopt) << model;
    } else {
      EXPECT_EQ(CodeOf(model), expected->second) << model;
    }
  }
  // Asked for directly, these hold even if a name drops out of TrainCarModels, which the loop
  // would not notice.
  EXPECT_EQ(CodeOf("cart01"), 27);
  EXPECT_EQ(CodeOf("handcart"), 2);
  EXPECT_EQ(CodeOf("trolley01x"), 2);
  EXPECT_EQ(CodeOf("steamerDummy"), std::nullopt);
}

}  // namespace
}  // namespace tamberlo
