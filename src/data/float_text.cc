#include "data/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tamberlo {
namespace {

// An unsigned integer of any size, for the exact comparisons that decide the
// rounding and the range of a result at the bottom of the float range.
class BigNumber {
 public:
  explicit BigNumber(uint32_t value) : limbs_{value} {}

  // this = this * factor + addend.
  void MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  void MultiplyByPowerOf2(int64_t exponent) {
    limbs_.insert(limbs_.begin(), static_cast<size_t>(exponent / 32), 0u);
    MultiplyAdd(uint32_t{1} << (exponent % 32), 0);
  }

  void MultiplyByPowerOf5(int64_t exponent) {
    constexpr uint32_t kFiveToThe13 = 1220703125;
    for (; exponent >= 13; exponent -= 13) MultiplyAdd(kFiveToThe13, 0);
    uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyAdd(rest, 0);
  }

  // A copy multiplied by `factor`.
  BigNumber Times(uint32_t factor) const {
    BigNumber product = *this;
    product.MultiplyAdd(factor, 0);
    return product;
  }

  friend int Compare(const BigNumber& a, const BigNumber& b) {
    size_t sizeA = a.SignificantLimbs();
    size_t sizeB = b.SignificantLimbs();
    if (sizeA != sizeB) return sizeA < sizeB ? -1 : 1;
    for (size_t i = sizeA; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  size_t SignificantLimbs() const {
    size_t size = limbs_.size();
    while (size > 0 && limbs_[size - 1] == 0) --size;
    return size;
  }

  std::vector<uint32_t> limbs_;  // least significant first
};

// More significant digits than any float's rounding can depend on: the
// points that decide it (representable values, halfway points, the edge of
// the normal range) have at most 113 significant decimal digits.
constexpr size_t kMaxDigits = 800;
constexpr int64_t kExponentLimit = int64_t{1} << 40;

// The digits of a number's mantissa from its first non-zero digit on, and
// where the point stands: the value is 0.d1d2d3... times base^pointShift.
struct Mantissa {
  std::vector<uint8_t> digits;  // at most kMaxDigits + 1; empty for zero
  int64_t pointShift = 0;
  size_t end = 0;    // index in the text just after the mantissa
  bool any = false;  // at least one digit was read
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// What "nan(...)" may hold between its brackets.
bool IsNanChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Whether `word` (lower case) stands at `at`, in any case.
bool WordAt(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Digits with at most one point among them, from `at`.
Mantissa ReadMantissa(std::string_view text, size_t at, int base) {
  Mantissa mantissa;
  int64_t integerDigits = 0;
  int64_t leadingZeros = 0;  // zeros before the first significant digit
  bool sticky = false;       // a non-zero digit beyond kMaxDigits
  bool point = false;
  size_t i = at;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
      continue;
    }
    int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    mantissa.any = true;
    if (!point) ++integerDigits;
    if (mantissa.digits.empty() && digit == 0) {
      ++leadingZeros;
    } else if (mantissa.digits.size() < kMaxDigits) {
      mantissa.digits.push_back(static_cast<uint8_t>(digit));
    } else if (digit != 0) {
      sticky = true;
    }
  }
  mantissa.end = i;
  // A trailing point belongs to the number only when a digit came before it.
  if (!mantissa.any) mantissa.end = at;
  // Digits cut off count as one more digit 1: it stands between the same two
  // deciding points as the whole tail.
  if (sticky) mantissa.digits.push_back(1);
  mantissa.pointShift = integerDigits - leadingZeros;
  return mantissa;
}

// An exponent after `at` ("e" or "p", a sign, digits), or none: then the
// exponent is 0 and `end` stays. Huge exponents are held at a limit that is
// far out of every float's range.
int64_t ReadExponent(std::string_view text, size_t& end, char letter) {
  size_t i = end;
  if (i >= text.size() || (text[i] | 0x20) != letter) return 0;
  ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || DigitValue(text[i], 10) < 0) return 0;
  int64_t exponent = 0;
  for (; i < text.size() && DigitValue(text[i], 10) >= 0; ++i) {
    if (exponent < kExponentLimit) exponent = exponent * 10 + DigitValue(text[i], 10);
  }
  end = i;
  return negative ? -exponent : exponent;
}

BigNumber DigitsValue(const std::vector<uint8_t>& digits, int base) {
  BigNumber value(0);
  for (uint8_t digit : digits) value.MultiplyAdd(static_cast<uint32_t>(base), digit);
  return value;
}

// A result at the bottom of the float range, from its exact value times
// 2^149 given as scaled / unit: the nearest multiple of the smallest
// subnormal 2^-149 (ties to even); out of range when it is tiny after
// rounding (below the smallest normal float even when rounded to the
// float's precision with no bound on the exponent) and not exact.
FloatText ReadTiny(const BigNumber& scaled, const BigNumber& unit) {
  // Largest k with k * unit <= scaled; here k stays below 2^24.
  uint32_t low = 0;
  uint32_t high = uint32_t{1} << 24;
  while (high - low > 1) {
    uint32_t middle = low + (high - low) / 2;
    if (Compare(unit.Times(middle), scaled) <= 0) {
      low = middle;
    } else {
      high = middle;
    }
  }
  bool exact = Compare(unit.Times(low), scaled) == 0;
  int half = Compare(scaled.Times(2), unit.Times(2 * low + 1));
  uint32_t bits = low + ((half > 0 || (half == 0 && (low & 1) != 0)) ? 1 : 0);
  // Tiny after rounding: value * 2^151 < 2^25 - 1, the halfway point below
  // the smallest normal float going up to it (to even).
  bool tiny = Compare(scaled.Times(4), unit.Times((uint32_t{1} << 25) - 1)) < 0;
  FloatText result;
  result.value = std::bit_cast<float>(bits);
  if (tiny && !exact) result.range = FloatText::Range::kUnderflow;
  return result;
}

// The value of a number written in `base` 10 or 16, `mantissa` read and
// `number` its text (no sign, no "0x"): from_chars, correctly rounded, for
// the normal range, and the exact reading of ReadTiny below it.
FloatText ReadFinite(std::string_view number, const Mantissa& mantissa, int64_t exponent,
                     int base) {
  FloatText result;
  if (mantissa.digits.empty()) return result;  // zero, whatever the exponent
  // The value lies in [base^(magnitude-1), base^magnitude) for decimals and
  // in [2^(magnitude-4), 2^magnitude) for hexadecimals.
  int64_t magnitude =
      base == 10 ? mantissa.pointShift + exponent : 4 * mantissa.pointShift + exponent;
  bool surelyHuge = base == 10 ? magnitude > 39 : magnitude >= 132;
  bool surelyZero = base == 10 ? magnitude <= -46 : magnitude <= -151;
  if (surelyHuge) result.range = FloatText::Range::kOverflow;
  if (surelyZero) result.range = FloatText::Range::kUnderflow;
  if (surelyHuge || surelyZero) return result;

  float value = 0.0f;
  auto format = base == 10 ? std::chars_format::general : std::chars_format::hex;
  std::from_chars_result read =
      std::from_chars(number.data(), number.data() + number.size(), value, format);
  bool outOfRange = read.ec == std::errc::result_out_of_range;
  if ((outOfRange && magnitude > 0) || (!outOfRange && std::isinf(value))) {
    result.range = FloatText::Range::kOverflow;
    return result;
  }
  if (!outOfRange && std::fabs(value) > std::numeric_limits<float>::min()) {
    result.value = value;
    return result;
  }
  // value * 2^149 = digits * base^(magnitude - count) * 2^149, as scaled / unit.
  auto count = static_cast<int64_t>(mantissa.digits.size());
  BigNumber scaled = DigitsValue(mantissa.digits, base);
  BigNumber unit(1);
  int64_t twos = base == 10 ? 149 + magnitude - count : 149 + magnitude - 4 * count;
  int64_t fives = base == 10 ? magnitude - count : 0;
  (twos >= 0 ? scaled : unit).MultiplyByPowerOf2(twos >= 0 ? twos : -twos);
  (fives >= 0 ? scaled : unit).MultiplyByPowerOf5(fives >= 0 ? fives : -fives);
  return ReadTiny(scaled, unit);
}

}  // namespace

FloatText ReadFloatText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  FloatText result;
  size_t end = i;
  if (WordAt(text, i, "inf")) {
    end = i + (WordAt(text, i, "infinity") ? 8 : 3);
    result.value = std::numeric_limits<float>::infinity();
  } else if (WordAt(text, i, "nan")) {
    end = i + 3;
    // "nan(chars)" only with its closing bracket; else "nan" alone.
    if (end < text.size() && text[end] == '(') {
      size_t close = end + 1;
      while (close < text.size() && IsNanChar(text[close])) ++close;
      if (close < text.size() && text[close] == ')') end = close + 1;
    }
    result.value = std::numeric_limits<float>::quiet_NaN();
  } else {
    // "0x" starts a hexadecimal number only when a hex digit follows, maybe
    // after a point; else the number is the "0" alone.
    bool hex = WordAt(text, i, "0x");
    Mantissa mantissa;
    if (hex) {
      mantissa = ReadMantissa(text, i + 2, 16);
      hex = mantissa.any;
    }
    if (!hex) mantissa = ReadMantissa(text, i, 10);
    if (!mantissa.any) return FloatText{};
    end = mantissa.end;
    int64_t exponent = ReadExponent(text, end, hex ? 'p' : 'e');
    size_t from = hex ? i + 2 : i;
    result = ReadFinite(text.substr(from, end - from), mantissa, exponent, hex ? 16 : 10);
  }
  result.length = end;
  if (negative) result.value = -result.value;
  return result;
}

}  // namespace tamberlo
