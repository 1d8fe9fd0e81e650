#include "check/text/edit_distance.h"

#include <algorithm>
#include <vector>

namespace tamberlo::check {

size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the table at a time: a swap looks two rows back.
  const size_t width = b.size() + 1;
  std::vector<size_t> rows(3 * width);
  size_t* twoBack = rows.data();
  size_t* back = twoBack + width;
  size_t* row = back + width;
  for (size_t j = 0; j < width; ++j) back[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j < width; ++j) {
      size_t replace = back[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({back[j] + 1, row[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], twoBack[j - 2] + 1);
    }
    std::swap(twoBack, back);  // the row two back is written over next
    std::swap(back, row);
  }
  return back[b.size()];
}

}  // namespace tamberlo::check
