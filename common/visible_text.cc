/*
 * Writes a text byte by byte as printable ASCII, doubling the backslash so that one in the text
 * cannot be taken for the start of an escape.
 */
#include "common/visible_text.h"

namespace tamberlo::common {

std::string VisibleText(std::string_view text, size_t maxShown) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Tested before each byte, so an escape is never split; the text shown may pass the limit by
    // up to three characters (99 + 4 = 103 for a limit of 100), plus the note.
    if (shown.size() >= maxShown) {
      shown += "... (" + std::to_string(text.size()) + " bytes in all)";
      break;
    }
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == 0) {
      shown += "\\0";
    } else if (byte == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

}  // namespace tamberlo::common
