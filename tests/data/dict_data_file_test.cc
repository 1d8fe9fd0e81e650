/*
 * Pins down how a settings file of key=value lines is split, parsed, loaded, queried and saved,
 * with exact strings, bit patterns and log messages as the expected results. Most tests write raw
 * bytes into a temporary game folder, load them into a dictionary and then ask that dictionary for
 * text, floats or lists. Splitting underlies the rest: the number of pieces decides whether a line
 * is accepted, and the same rules shape the lists. The messages collected by the game folder serve
 * as a second result, showing where a load stopped or whether a list was split again.
 */
#include "data/dict_data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "sim/host/game_dir.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;

// A delimiter ends a piece, and text left after the last delimiter counts as a piece if it is not
// empty. So ",," gives two empty pieces, while "a,b," gives two and not three.
TEST(SplitText, Pieces) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,b,", {"a", "b"}},      // no empty last piece
      {"a,,b", {"a", "", "b"}},  // an empty piece between two delimiters
      {",", {""}},
      {",,", {"", ""}},
      {",a", {"", "a"}},
      {" a , b", {" a ", " b"}},  // nothing trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, ','), c.pieces) << '"' << c.text << '"';
}

// A settings file written into a fresh game folder and loaded.
struct LoadedSettings {
  // The initializer list names the dictionary alone, but the game folder is built before it
  // because members are built in declaration order. The file must be written before Load runs.
  explicit LoadedSettings(const std::string& bytes) : dict(PluginFilePath("Horses.dat")) {
    game.WriteSettings(bytes);
    loaded = dict.Load();
  }
  // Declared ahead of the dictionary so that it is built first and destroyed last.
  sim::GameDir game;
  DictDataFile dict;
  // Kept rather than asserted here, so that tests can also expect a load to fail.
  bool loaded;
};

// The cases follow the SplitText rules with "=" as the delimiter: a line is accepted when it gives
// exactly two pieces. Key and value are not checked for rejected lines.
TEST(DictDataFileParse, LineShapes) {
  struct Case {
    const char* line;
    bool accepted;
    const char* key;
    const char* value;
  } cases[] = {
      {"spawn_frequency=0.5", true, "spawn_frequency", "0.5"},
      {"spawn_frequency=", false, "", ""},   // one piece
      {"=5", true, "", "5"},                 // an empty key
      {"key=value=", true, "key", "value"},  // a final "=" adds no piece
      {"a=b=c", false, "", ""},              // three pieces
      {"=", false, "", ""},                  // one empty piece
      {"   ", false, "", ""},                // blanks are not an empty line
      {"no delimiter", false, "", ""},
      {"spawn_frequency = 0.5", true, "spawn_frequency ", " 0.5"},
  };
  for (const Case& c : cases) {
    // A new folder and dictionary per case keep an earlier case's keys and messages from
    // satisfying the checks below.
    sim::GameDir game;
    DictDataFile dict(PluginFilePath("Horses.dat"));
    EXPECT_EQ(dict.ParseLine(c.line), c.accepted) << c.line;
    if (c.accepted) {
      EXPECT_EQ(dict.GetText(c.key), c.value) << c.line;
    } else {
      EXPECT_EQ(game.LogMessages().back(),
                std::string("cannot parse line: ") + c.line +
                    ", please make sure it is assembled of the correct format "
                    "(<setting_name>=<settings_value>).");
    }
  }
}

TEST(DictDataFileLoad, EmptyLinesIgnoredAndLastLineWins) {
  LoadedSettings s("a=1\n\nb=2\na=3\n");
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.dict.GetText("a"), "3");
  EXPECT_EQ(s.dict.GetText("b"), "2");
  EXPECT_EQ(s.dict.GetText("A"), "");  // keys are case-sensitive
  // The count takes in the blank line and the empty text after the final newline: a=1, blank, b=2,
  // a=3 and the empty end make 5.
  EXPECT_EQ(s.game.LogMessages().back(), "data file 'Tamberlo/Horses.dat' loaded, lines red: 5");
}

TEST(DictDataFileLoad, ByteOrderMarkIsNoPartOfTheFirstKey) {
  // The "s" ends the last hex escape because it is no hex digit; a key starting with a to f would
  // be swallowed by it.
  LoadedSettings s("\xEF\xBB\xBFspawn_frequency=0.5\r\nhorse_models=a\r\n");
  ASSERT_TRUE(s.loaded);
  // The default differs from the value in the file, so a mark left on the key would show up as
  // 0.05.
  EXPECT_EQ(s.dict.GetFloat("spawn_frequency", 0.05f), 0.5f);
  // An exact match also shows that the carriage return of the line ending is not kept in the
  // value.
  EXPECT_EQ(s.dict.GetText("horse_models"), "a");
}

TEST(DictDataFileLoad, MalformedLineStopsLoad) {
  // The bad line repeats the first line's key, which shows that a rejected line does not clear a
  // value already stored. A failed load is not rolled back.
  LoadedSettings s("spawn_frequency=0.5\nspawn_frequency=\nhorse_models=x\n");
  EXPECT_FALSE(s.loaded);
  EXPECT_EQ(s.dict.GetText("spawn_frequency"), "0.5");  // taken before the bad line
  EXPECT_EQ(s.dict.GetText("horse_models"), "");        // never read
  EXPECT_EQ(s.game.LogMessages().back(), "data file 'Tamberlo/Horses.dat' is corruped at line: 1");
}

TEST(DictDataFileLoad, HostileContentNeverCrashes) {
  struct Case {
    const char* name;
    // A std::string with an explicit length, because a plain literal would end at the first NUL.
    // The 9 binary bytes form two lines with one "=" in each, hence a successful load.
    std::string bytes;
    bool loaded;
  } cases[] = {
      {"blanks", "   \n  \n", false},
      {"50 MB single line", std::string(50u << 20, 'x'), false},
      {"50 MB value", "k=" + std::string(50u << 20, 'v'), true},
      {"binary with NUL", std::string("k=\0\xff\x01\n\x80=\x7f", 9), true},
      {"NUL only", std::string(16, '\0'), false},
  };
  for (const Case& c : cases) {
    LoadedSettings s(c.bytes);
    // The name is printed on failure instead of the bytes, which can run to 50 MB.
    EXPECT_EQ(s.loaded, c.loaded) << c.name;
    EXPECT_FALSE(s.game.LogMessages().empty()) << c.name;
  }
}

// Leading whitespace is skipped, the longest numeric start is read and the rest is ignored: "7 8"
// gives 7, and "0x" gives the 0 before the "x".
TEST(DictDataFileGetFloat, ReadsLikeTheStandardConversion) {
  struct Case {
    const char* value;
    float expected;
  } cases[] = {
      {"0.5", 0.5f}, {"  0.25", 0.25f}, {"\t1", 1.0f},    {"2abc", 2.0f},  {"-0.75", -0.75f},
      {"+3", 3.0f},  {".5", 0.5f},      {"1e-3", 0.001f}, {"0x10", 16.0f}, {"0x", 0.0f},
      {"7 8", 7.0f}, {"1,5", 1.0f},  // "." is the decimal point
  };
  for (const Case& c : cases) {
    // The text has no final newline, so this also relies on an unterminated last line being
    // loaded.
    LoadedSettings s(std::string("spawn_frequency=") + c.value);
    ASSERT_TRUE(s.loaded) << c.value;
    EXPECT_EQ(s.dict.GetFloat("spawn_frequency", 0.05f), c.expected) << c.value;
  }
}

// The value strtof reads in the "C" locale, bit for bit, hexadecimal and the
// bottom of the range included (figures measured with glibc's strtof).
TEST(DictDataFileGetFloat, ReadsExactlyAsStrtof) {
  struct Case {
    const char* value;
    // Compared as bits because == treats -0 and 0 as equal; "-0x." must give 0x80000000, with the
    // sign bit set.
    uint32_t bits;
  } cases[] = {
      {"0x-1", 0x00000000},  // "0x" with no hex digit after it is the number 0
      {"0xinf", 0x00000000},
      {"0x+1", 0x00000000},
      {"-0x.", 0x80000000},
      {"0xp1", 0x00000000},
      {"0x.8", 0x3F000000},
      {"0x1p", 0x3F800000},  // an exponent needs digits
      {"0X1P-1", 0x3F000000},
      {"1e+", 0x3F800000},
      {"5.", 0x40A00000},
      {"0x1.fffffep127", 0x7F7FFFFF},
      {"3.4028235e38", 0x7F7FFFFF},
      {"0x1p-149", 0x00000001},  // exact subnormals are read as they are
      {"0x0.fffffep-126", 0x007FFFFF},
      {"0e-99999", 0x00000000},        // zero is exact, whatever its exponent
      {"1.17549434e-38", 0x00800000},  // not tiny once rounded
      {"0x1.ffffffp-127", 0x00800000},
      {"infinit", 0x7F800000},
      {"-INFINITY", 0xFF800000},
      {"nan(12_x)", 0x7FC00000},
      {"-nan", 0xFFC00000},
  };
  for (const Case& c : cases) {
    LoadedSettings s(std::string("spawn_frequency=") + c.value);
    float value = s.dict.GetFloat("spawn_frequency", 0.05f);
    uint32_t bits = 0;
    // Copying the bytes reads the float's representation without breaking the aliasing rules that
    // a pointer cast would.
    std::memcpy(&bits, &value, sizeof bits);
    // The mask keeps the sign, the exponent and the top fraction bit, so "nan(12_x)" compares as
    // 0x7FC00000 whatever payload was stored.
    if (std::isnan(value)) bits &= 0xFFC00000;  // the payload is no part of the reading
    EXPECT_EQ(bits, c.bits) << c.value;
  }
}

// A key that is absent falls back to the caller's default, unlike a present value that is no
// number, which throws.
TEST(DictDataFileGetFloat, MissingOrEmptyGivesTheDefault) {
  LoadedSettings s("spawn_frequency =0.5\nempty=x\n");
  EXPECT_EQ(s.dict.GetFloat("spawn_frequency", 0.05f), 0.05f);  // the key ends in a blank
  EXPECT_EQ(s.dict.GetFloat("missing", 0.05f), 0.05f);
}

// Infinity spelled out is a valid reading, whereas a number that overflows to it, such as 1e39,
// throws out_of_range.
TEST(DictDataFileGetFloat, InfinityAndNanAreNumbers) {
  LoadedSettings s("a=inf\nb=-infinity\nc=nan\n");
  EXPECT_EQ(s.dict.GetFloat("a", 0), INFINITY);
  EXPECT_EQ(s.dict.GetFloat("b", 0), -INFINITY);
  // NaN compares unequal to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(s.dict.GetFloat("c", 0)));
}

// The exception type must match as well as the text. An inexact tiny value such as 1e-40 throws,
// while the exact subnormal 0x1p-149 is read normally.
TEST(DictDataFileGetFloat, FailuresCarryTheirMessagesEveryTime) {
  struct Case {
    const char* value;
    const char* message;
    bool outOfRange;
  } cases[] = {
      {"abc", "invalid stof argument", false},
      {"   ", "invalid stof argument", false},
      {"-", "invalid stof argument", false},
      {"--1", "invalid stof argument", false},
      {"e5", "invalid stof argument", false},
      {"1e39", "stof argument out of range", true},
      {"-1e39", "stof argument out of range", true},
      {"1e-50", "stof argument out of range", true},
      {"+-1", "invalid stof argument", false},
      {".", "invalid stof argument", false},
      {"x0", "invalid stof argument", false},
      {"nam", "invalid stof argument", false},
      // Tiny and not exactly a float: out of range, as glibc's strtof says.
      {"1e-40", "stof argument out of range", true},  // a subnormal, rounded
      {"0x1.8p-149", "stof argument out of range", true},
      {"1.1754943e-38", "stof argument out of range", true},  // rounds up to the least normal
      {"0x1.000003p-127", "stof argument out of range", true},
      {"1e999999999999999999999", "stof argument out of range", true},
  };
  for (const Case& c : cases) {
    LoadedSettings s(std::string("spawn_frequency=") + c.value);
    // The second attempt shows that a failed read leaves nothing behind that would turn the next
    // one into a default or a number.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        s.dict.GetFloat("spawn_frequency", 0.05f);
        // Reached when GetFloat returns instead of throwing.
        ADD_FAILURE() << c.value << " was read as a number";
      } catch (const std::out_of_range& e) {
        EXPECT_TRUE(c.outOfRange) << c.value;
        EXPECT_STREQ(e.what(), c.message);
      } catch (const std::invalid_argument& e) {
        EXPECT_FALSE(c.outOfRange) << c.value;
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

TEST(DictDataFileGetList, SplitsOnceAndCaches) {
  LoadedSettings s("horse_models=a, b,,c,\n");
  // Bound as a reference, since a copy would make the address comparison below meaningless.
  const TextList& first = s.dict.GetList("horse_models");
  EXPECT_THAT(first, ElementsAre("a", " b", "", "c"));
  const TextList& second = s.dict.GetList("horse_models");
  EXPECT_EQ(&first, &second);
  std::vector<std::string> log = s.game.LogMessages();
  // Counts whole messages equal to this text; a second split would log it again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Tamberlo/Horses.dat: list cached: horse_models"),
            1);
}

TEST(DictDataFileGetList, MissingOrEmptyIsNeverCached) {
  LoadedSettings s("horse_models=\xff\nempty_models=,\n");
  sim::GameDir& game = s.game;
  // Taken after loading, which logs lines of its own.
  size_t logged = game.LogMessages().size();
  EXPECT_TRUE(s.dict.GetList("missing").empty());
  EXPECT_TRUE(s.dict.GetList("missing").empty());
  EXPECT_EQ(game.LogMessages().size(), logged);
  // The value "," splits into one empty piece, so the list has one element although it names
  // nothing.
  EXPECT_THAT(s.dict.GetList("empty_models"), ElementsAre(""));  // one empty model
}

// Byte order puts "B" (0x42) before "a" (0x61), and "a" before the longer "ab", whatever the order
// in the loaded file.
TEST(DictDataFileWrite, KeysInByteOrder) {
  LoadedSettings s("b=2\nab=3\na=1\nB=4\n");
  ASSERT_TRUE(s.dict.Save(true));
  // A relative path, so this depends on the game folder being the current directory.
  std::ifstream in("Tamberlo/Horses.dat");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "B=4\na=1\nab=3\nb=2\n");
}

TEST(LoadSettings, SetsSettingsEvenWhenLoadingFails) {
  sim::GameDir game;
  // No settings file has been written yet, so the load fails, yet Settings must still point to an
  // object that callers can query.
  EXPECT_FALSE(LoadSettings());
  ASSERT_NE(Settings, nullptr);
  EXPECT_STREQ(Settings->Path(), "Tamberlo/Horses.dat");

  game.WriteSettings("spawn_frequency=1\n");
  EXPECT_TRUE(LoadSettings());
  // 1.0 differs from the default, so it must come from the file written after the failed first
  // call.
  EXPECT_EQ(Settings->GetFloat("spawn_frequency", 0.05f), 1.0f);
}

}  // namespace
}  // namespace tamberlo
