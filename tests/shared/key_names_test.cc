#include "shared/key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tamberlo {
namespace {

TEST(KeyNamesTest, NamesReadInAnyCaseAsTheirVirtualKeyCodes) {
  struct Case {
    const char* name;
    uint32_t code;
  } cases[] = {{"F9", 0x78},      {"f9", 0x78},        {"F1", 0x70},     {"F12", 0x7B},
               {"a", 0x41},       {"Z", 0x5A},         {"0", 0x30},      {"9", 0x39},
               {"numpad0", 0x60}, {"NUMPAD9", 0x69},   {"Insert", 0x2D}, {"delete", 0x2E},
               {"Home", 0x24},    {"End", 0x23},       {"pageup", 0x21}, {"PageDown", 0x22},
               {"Pause", 0x13},   {"scrolllock", 0x91}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(KeyCodeOf(c.name).has_value());
    EXPECT_EQ(*KeyCodeOf(c.name), c.code);
  }
}

TEST(KeyNamesTest, AnythingElseNamesNoKey) {
  for (const char* name : {"", "F0", "F13", "F99", " F9", "F9 ", "F9\r", "Num Pad 0", "NumPad10",
                           "PgUp", "Space", "AA", "-", "\xC4"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyCodeOf(name).has_value());
  }
}

// Each row stands for its own key: no code twice, and the name the plugin
// writes back for a code is the row's.
TEST(KeyNamesTest, EachKeyHasOneRow) {
  std::set<uint32_t> codes;
  for (const KeyName& key : kKeyNames) {
    EXPECT_TRUE(codes.insert(key.code).second) << key.name;
    EXPECT_STREQ(KeyNameOf(key.code), key.name);
    EXPECT_LT(key.code, 255u) << key.name;  // the keyboard table holds it
  }
  EXPECT_EQ(codes.size(), 66u);
  EXPECT_EQ(KeyNameOf(0x20), nullptr);  // Space: the game's, not offered
}

}  // namespace
}  // namespace tamberlo
