// ReadFloatText: the number at the start of a text, read as the C library's
// strtof reads it in the "C" locale, whatever the process's locale and on
// every platform: the same settings file reads the same in every game.
//
// The grammar is strtof's: leading white space, a sign, then a decimal or a
// "0x" hexadecimal number with an optional exponent, "inf", "infinity" or
// "nan" with an optional "(chars)"; the longest prefix that forms a number
// is used. The value is correctly rounded to nearest. A result too large
// for a float is out of range; so is one too small for a normal float
// (tiny after rounding) that a float cannot hold exactly, zero included:
// exactly representable subnormals, such as 0x1p-149, are read as they are.
// This is where glibc's strtof sets ERANGE, and so where std::stof fails.
#pragma once

#include <cstddef>
#include <string_view>

namespace tamberlo {

struct FloatText {
  enum class Range { kInRange, kOverflow, kUnderflow };
  // Characters taken, leading white space included; 0 when no number starts
  // the text.
  size_t length = 0;
  // The number read; meaningful when `length` is not 0 and `range` is kInRange.
  float value = 0.0f;
  Range range = Range::kInRange;
};

FloatText ReadFloatText(std::string_view text);

}  // namespace tamberlo
