#include "common/text_encoding.h"

#include <algorithm>
#include <cstddef>

namespace tamberlo::common {

bool IsUtf16Text(std::string_view head) {
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return true;
  // Without a mark: ASCII text as UTF-16 has a NUL beside every letter, on
  // the same side of each pair (little- or big-endian).
  constexpr size_t kPairsLooked = 64;
  size_t pairs = std::min(head.size() / 2, kPairsLooked);
  if (pairs < 2) return false;
  size_t nulFirst = 0;
  size_t nulSecond = 0;
  for (size_t i = 0; i < pairs; ++i) {
    char first = head[2 * i];
    char second = head[2 * i + 1];
    nulFirst += first == '\0' && second != '\0' ? 1 : 0;
    nulSecond += second == '\0' && first != '\0' ? 1 : 0;
  }
  return std::max(nulFirst, nulSecond) * 10 >= pairs * 9;
}

}  // namespace tamberlo::common
