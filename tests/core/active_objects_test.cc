#include "core/active_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamberlo {
namespace {

std::string trace;

class Probe : public ActiveObject {
 public:
  Probe(char name, bool shouldUpdate, bool finishes)
      : name_(name), shouldUpdate_(shouldUpdate), finishes_(finishes) {}
  void Update() override {
    trace += name_;
    if (finishes_) finished = true;
  }
  bool ShouldUpdate() override { return shouldUpdate_; }
  void SetFinished() { finished = true; }

 private:
  char name_;
  bool shouldUpdate_;
  bool finishes_;
};

TEST(RunActiveObjects, WalksRemovesAndKeepsPosition) {
  // a: updated, stays. b and c: finish and are removed; c moves into b's place
  // and is still looked at. d: not to be updated, never updated nor removed
  // although its flag is set. e: updated, stays.
  Probe a('a', true, false), b('b', true, true), c('c', true, true), d('d', false, false),
      e('e', true, false);
  d.SetFinished();
  ActiveObjects = {&a, &b, &c, &d, &e};
  trace.clear();
  RunActiveObjects();
  EXPECT_EQ(trace, "abce");
  EXPECT_EQ(ActiveObjects, (std::vector<ActiveObject*>{&a, &d, &e}));

  trace.clear();
  RunActiveObjects();
  EXPECT_EQ(trace, "ae");
  ActiveObjects.clear();
  RunActiveObjects();  // an empty list is a no-op
}

}  // namespace
}  // namespace tamberlo
