/*
 * Checks how raw bytes are turned into printable text, with fixed examples and with a round trip.
 * A decoder written here, apart from the code under test, turns the shown text back into bytes,
 * which proves that no two bytes are shown alike. The last test covers the length bound.
 */
#include "common/visible_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tamberlo::common {
namespace {

using namespace std::string_literals;

// Reads a shown text back into its bytes; nothing when it is not one that
// VisibleText can have written (a lone backslash, an unknown escape).
std::optional<std::string> BytesOfShownText(const std::string& shown) {
  std::string bytes;
  for (size_t i = 0; i < shown.size(); ++i) {
    char c = shown[i];
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, they fail the second.
    if (c < 0x20 || c > 0x7E) return std::nullopt;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (++i == shown.size()) return std::nullopt;
    switch (shown[i]) {
      case '\\':
        bytes += '\\';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'r':
        bytes += '\r';
        break;
      case '0':
        bytes += '\0';
        break;
      case 'x': {
        if (i + 2 >= shown.size()) return std::nullopt;
        std::string hex = shown.substr(i + 1, 2);
        // Checked before std::stoi, which would throw on no digits and would accept a sign, a
        // blank or lowercase digits.
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
        bytes += static_cast<char>(std::stoi(hex, nullptr, 16));
        i += 2;
        break;
      }
      // An escaped n ends here too: a newline is shown as \x0A.
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

TEST(VisibleText, ShowsEachByteSoThatItReadsBackAsItWas) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"a_c_horse_morgan_bay 0.5 ~", "a_c_horse_morgan_bay 0.5 ~"},
      {"\\x41", "\\\\x41"},  // the text, not the letter A
      {"C:\\Games\\", "C:\\\\Games\\\\"},
      {"\x7F", "\\x7F"},  // DEL
      {"\t\r\0"s, "\\t\\r\\0"},
      {"\n\x1B[2J", "\\x0A\\x1B[2J"},
      {"R\xC3\xB6"
       "d",
       "R\\xC3\\xB6d"},
      {"\xFF", "\\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text), c.shown) << c.shown;
  }
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  // Text that itself looks like escapes must come back as backslashes and digits, not as the
  // letter A or a NUL.
  every += "\\x41\\\\0";
  EXPECT_EQ(BytesOfShownText(VisibleText(every, std::string::npos)), every);
}

TEST(VisibleText, CutsATextLongerThanItsBound) {
  // Each row that is cut holds 11 bytes; the count is of the original text, not of the characters
  // shown.
  const std::string cut = "... (11 bytes in all)";
  struct Case {
    std::string text;
    std::string shown;
  };
  // The bound of 10 is measured in shown characters. Nine letters leave room to begin \x01, which
  // ends at 13; eight letters and one \t fill it exactly, so the second tab is dropped.
  const Case cases[] = {
      {std::string(9, 'a'), std::string(9, 'a')},
      {std::string(10, 'a'), std::string(10, 'a')},
      {std::string(11, 'a'), std::string(10, 'a') + cut},
      // An escape begun before the bound is written whole.
      {std::string(9, 'a') + "\x01" + "b", std::string(9, 'a') + "\\x01" + cut},
      {std::string(8, 'a') + "\t\tb", std::string(8, 'a') + "\\t" + cut},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text, 10), c.shown) << c.text.size();
  }
}

}  // namespace
}  // namespace tamberlo::common
