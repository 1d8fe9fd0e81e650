#include "check/text/path_text.h"

#include <type_traits>

#include "common/visible_text.h"

namespace tamberlo::check {
namespace {

// A backslash separates a path's folders on Windows and is shown as it is
// there; anywhere else it is a byte of a name, doubled as in VisibleText.
constexpr bool kBackslashSeparates = std::filesystem::path::preferred_separator == '\\';
constexpr size_t kMaxPathShown = 300;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` and its code point,
// or 0 when the bytes there are no UTF-8 (an overlong form, a surrogate, a
// lone or cut continuation byte).
size_t Utf8Sequence(std::string_view text, size_t at, char32_t& point) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
    return 0;
  point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) point = point << 6 | (byte(i) & 0x3F);
  return length;
}

// Characters that print nothing a reader could see, or turn what follows:
// the C1 controls, the zero-width ones, the line and paragraph separators,
// the marks and overrides of a line's direction, the byte-order mark.
bool IsInvisible(char32_t point) {
  return (point >= 0x80 && point <= 0x9F) || point == 0x61C ||
         (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) ||
         (point >= 0x2060 && point <= 0x2069) || point == 0xFEFF;
}

std::string Readable(std::string_view text, size_t maxShown, bool backslashAsIs) {
  std::string shown;
  for (size_t at = 0; at < text.size();) {
    if (shown.size() >= maxShown) {
      shown += "... (" + std::to_string(text.size()) + " bytes in all)";
      break;
    }
    auto byte = static_cast<unsigned char>(text[at]);
    char32_t point = 0;
    size_t length = byte >= 0x80 ? Utf8Sequence(text, at, point) : 0;
    if (length > 0 && !IsInvisible(point)) {
      shown.append(text.substr(at, length));
      at += length;
    } else if (byte == '\\' && backslashAsIs) {
      shown += '\\';
      ++at;
    } else {
      shown += common::VisibleText(text.substr(at, 1));
      ++at;
    }
  }
  return shown;
}

}  // namespace

std::string ReadableText(std::string_view text, size_t maxShown) {
  return Readable(text, maxShown, false);
}

std::string PathText(const std::filesystem::path& path) {
  std::filesystem::path preferred = path;
  preferred.make_preferred();
  std::string utf8;
  try {
    std::u8string text = preferred.u8string();
    utf8.assign(text.begin(), text.end());
  } catch (const std::exception&) {
    // A Windows name that is no Unicode text (a lone surrogate): its ASCII
    // part, the rest as question marks.
    using Unit = std::filesystem::path::value_type;
    for (Unit unit : preferred.native()) {
      auto value = static_cast<std::make_unsigned_t<Unit>>(unit);
      utf8 += value < 0x80 ? static_cast<char>(value) : '?';
    }
  }
  return Readable(utf8, kMaxPathShown, kBackslashSeparates);
}

std::filesystem::path PathOfUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace tamberlo::check
