#include "check/text/edit_distance.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tamberlo::check {
namespace {

TEST(EditDistance, CountsInsertsRemovesReplacesAndSwapsOfNeighbours) {
  struct Case {
    std::string_view a, b;
    size_t edits;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "bay", 3},
      {"morgan", "", 6},
      {"morgan", "morgan", 0},
      {"morgan", "morgen", 1},      // replace
      {"morgan", "morgn", 1},       // remove
      {"morgan", "morgaan", 1},     // insert
      {"morgan", "mrogan", 1},      // two neighbours swapped
      {"turkoman", "turkmoan", 1},  // two neighbours swapped in the middle
      {"turkoman", "turkmoen", 2},  // a swap and a replace
      {"ca", "abc", 3},             // a swapped pair is not edited again
      {"arabianwhite", "whitearabian", 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditDistance(c.a, c.b), c.edits) << c.a << " / " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.edits) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace tamberlo::check
