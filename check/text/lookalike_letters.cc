/*
 * Finds characters outside ASCII that pass for plain ones, and either replaces them or puts the
 * first into words. Both public functions walk the text by byte position and ask LookalikeAt at
 * each one. It decodes the UTF-8 sequence there, tries the fullwidth range and then the table, and
 * hands back how many bytes the character takes and what it looks like. AsSeen uses that size to
 * step over the character; FirstLookalike returns at the first hit. No state is kept between
 * calls.
 */
#include "check/text/lookalike_letters.h"

#include <cstdint>

#include "common/visible_text.h"

namespace tamberlo::check {
namespace {

// One character that reads as something else: its code point, what it looks
// like ("" invisible), and what it is.
struct Lookalike {
  uint32_t code;
  std::string_view looks;
  std::string_view what;
};

// clang-format off
constexpr Lookalike kLookalikes[] = {
    {0x0430, "a", "Cyrillic letter"}, {0x0435, "e", "Cyrillic letter"},
    {0x043E, "o", "Cyrillic letter"}, {0x0440, "p", "Cyrillic letter"},
    {0x0441, "c", "Cyrillic letter"}, {0x0443, "y", "Cyrillic letter"},
    {0x0445, "x", "Cyrillic letter"}, {0x0456, "i", "Cyrillic letter"},
    {0x0458, "j", "Cyrillic letter"}, {0x0455, "s", "Cyrillic letter"},
    {0x0410, "A", "Cyrillic letter"}, {0x0412, "B", "Cyrillic letter"},
    {0x0415, "E", "Cyrillic letter"}, {0x041A, "K", "Cyrillic letter"},
    {0x041C, "M", "Cyrillic letter"}, {0x041D, "H", "Cyrillic letter"},
    {0x041E, "O", "Cyrillic letter"}, {0x0420, "P", "Cyrillic letter"},
    {0x0421, "C", "Cyrillic letter"}, {0x0422, "T", "Cyrillic letter"},
    {0x0425, "X", "Cyrillic letter"}, {0x0406, "I", "Cyrillic letter"},
    {0x03BF, "o", "Greek letter"},    {0x039F, "O", "Greek letter"},
    {0x0391, "A", "Greek letter"},    {0x0392, "B", "Greek letter"},
    {0x0395, "E", "Greek letter"},    {0x0397, "H", "Greek letter"},
    {0x0399, "I", "Greek letter"},    {0x039A, "K", "Greek letter"},
    {0x039C, "M", "Greek letter"},    {0x039D, "N", "Greek letter"},
    {0x03A1, "P", "Greek letter"},    {0x03A4, "T", "Greek letter"},
    {0x03A7, "X", "Greek letter"},
    {0x200B, "", "zero-width space"}, {0x200C, "", "zero-width non-joiner"},
    {0x200D, "", "zero-width joiner"}, {0x2060, "", "word joiner"},
    {0xFEFF, "", "zero-width no-break space (a byte-order mark)"},
    {0x00AD, "", "soft hyphen"},
    {0x00A0, " ", "no-break space"},  {0x202F, " ", "narrow no-break space"},
    {0x2007, " ", "figure space"},     {0x3000, " ", "ideographic space"},
};
// clang-format on

// The fullwidth forms of ASCII (U+FF01 to U+FF5E) look like ASCII itself.
constexpr uint32_t kFullwidthFirst = 0xFF01;
constexpr uint32_t kFullwidthLast = 0xFF5E;
// Subtracted from a fullwidth code point, this gives the ASCII one: 0xFF21 - 0xFEE0 = 0x41, the
// letter A. The two ends of the range give 0x21 and 0x7E.
constexpr uint32_t kFullwidthOffset = 0xFEE0;

// The code point of the UTF-8 sequence at `at` and its size; size 0 when
// the bytes there are ASCII or no well-formed sequence.
struct Decoded {
  uint32_t code = 0;
  size_t size = 0;
};

Decoded DecodeAt(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  // The lead byte alone gives the length. 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1
  // could only begin an overlong one, so they get 0 as ASCII does.
  size_t size = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
  // A sequence cut short by the end of the text is refused here, which keeps the loop below from
  // reading past it.
  if (first >= 0xF5 || size == 0 || at + size > text.size()) return {};
  // The mask keeps the lead byte's payload bits. For D0 B0, 0xD0 & 0x1F = 0x10, then 0x10 << 6 |
  // 0x30 = 0x430, the first code in the table.
  uint32_t code = first & (0x7F >> size);
  for (size_t i = 1; i < size; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  return {code, size};
}

struct Found {
  size_t at = 0;
  size_t size = 0;
  std::string looks;
  std::string what;
};

// The look-alike character at `at`, if one is there.
std::optional<Found> LookalikeAt(std::string_view text, size_t at) {
  Decoded decoded = DecodeAt(text, at);
  if (decoded.size == 0) return std::nullopt;
  if (decoded.code >= kFullwidthFirst && decoded.code <= kFullwidthLast)
    return Found{at, decoded.size,
                 std::string(1, static_cast<char>(decoded.code - kFullwidthOffset)),
                 "fullwidth character"};
  for (const Lookalike& lookalike : kLookalikes) {
    if (lookalike.code == decoded.code)
      return Found{at, decoded.size, std::string(lookalike.looks), std::string(lookalike.what)};
  }
  return std::nullopt;
}

}  // namespace

std::string AsSeen(std::string_view text) {
  std::string seen;
  for (size_t at = 0; at < text.size();) {
    if (std::optional<Found> found = LookalikeAt(text, at)) {
      seen += found->looks;
      at += found->size;
    } else {
      // A character that is no look-alike is copied byte by byte. Its continuation bytes decode to
      // size 0, so none of them can match by itself.
      seen += text[at++];
    }
  }
  return seen;
}

std::optional<std::string> FirstLookalike(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    std::optional<Found> found = LookalikeAt(text, at);
    if (!found) continue;
    std::string bytes = common::VisibleText(text.substr(at, found->size));
    // An empty `looks` marks an invisible character and a single space a blank; both need their
    // own wording, as there is no letter to name.
    if (found->looks.empty()) return "an invisible " + found->what + " (" + bytes + ")";
    if (found->looks == " ") return "a " + found->what + " (" + bytes + "), not a plain blank";
    return "the " + found->what + " " + bytes + ", which looks like " + found->looks +
           " but is not ASCII";
  }
  return std::nullopt;
}

}  // namespace tamberlo::check
