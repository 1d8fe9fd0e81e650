// The three pending displays: texts that any code may fill and that the main
// loop shows once and empties with FlushPendingDisplays, once per pass.
//
// A display is empty while the first character of its gating text is NUL.
// Each display keeps, beside its texts, the two records that its display
// native reads by address, laid out byte for byte as the game expects; every
// field that the flush does not write stays zero. FillText writes a field
// without ever passing its end; the flush itself never reads or writes past a
// field, even when a filler has left it without a NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tamberlo {

// Timing record of a text display: the duration, then zeros.
struct TextTimingRecord {
  int32_t duration;
  uint8_t zero[12];
};

// Content record of a text display: a 32-bit 0, four zero bytes, the wrapped text.
struct TextContentRecord {
  int32_t value;
  uint8_t zero[4];
  uint64_t text;
};

// Timing record of the icon notice: all zero.
struct IconTimingRecord {
  uint8_t zero[32];
};

// Content record of the icon notice.
struct IconContentRecord {
  uint8_t zero0[8];
  uint64_t title;     // wrapped
  uint64_t subtitle;  // wrapped
  uint8_t zero24[8];
  uint32_t dictionary;  // NameHash
  uint8_t zero36[4];
  uint32_t texture;  // NameHash
  uint8_t zero44[4];
};

static_assert(sizeof(TextTimingRecord) == 16 && offsetof(TextTimingRecord, duration) == 0);
static_assert(sizeof(TextContentRecord) == 16 && offsetof(TextContentRecord, text) == 8);
static_assert(sizeof(IconTimingRecord) == 32);
static_assert(sizeof(IconContentRecord) == 48 && offsetof(IconContentRecord, title) == 8 &&
              offsetof(IconContentRecord, subtitle) == 16 &&
              offsetof(IconContentRecord, dictionary) == 32 &&
              offsetof(IconContentRecord, texture) == 40);

template <size_t Size>
struct PendingTextDisplay {
  char text[Size];
  int32_t duration;
  TextTimingRecord timing;
  TextContentRecord content;
};

struct PendingIconDisplay {
  char title[100];
  char dictionary[100];
  char texture[100];
  char subtitle[100];
  IconTimingRecord timing;
  IconContentRecord content;
};

extern PendingTextDisplay<500> PendingTextA;
extern PendingTextDisplay<200> PendingTextB;
extern PendingIconDisplay PendingIconNotice;

// Writes `text` into `field`, cut to leave room for the closing NUL.
template <size_t Size>
void FillText(char (&field)[Size], std::string_view text) {
  size_t length = text.size() < Size - 1 ? text.size() : Size - 1;
  text.copy(field, length);
  field[length] = '\0';
}

// Shows and empties PendingTextA, PendingTextB and PendingIconNotice, in that
// order; an empty display is skipped without a native call. The icon notice
// may wait up to 20 times 100 ms for its texture dictionary.
void FlushPendingDisplays();

}  // namespace tamberlo
