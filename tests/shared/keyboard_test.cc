#include "shared/keyboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

// The key times are Windows' tick count, which the plugin takes on Linux from
// the process that loads it; this test is that process, with a clock it sets.
namespace {
std::atomic<uint32_t> testTickCount{0};
}  // namespace
extern "C" uint32_t GetTickCount() {
  return testTickCount.load();
}

namespace tamberlo {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (KeyRecord& record : KeyboardState) {
      record.time = 0;
      record.altHeld = 0;
      record.wasDown = 0;
      record.isUp = 0;
    }
  }

  void Message(uint32_t key, uint32_t at, bool isUp) {
    testTickCount = at;
    OnKeyboardMessage(key, 1, 0, 0, 0, isUp ? 1 : 0, isUp ? 1 : 0);
  }
  bool Ask(uint32_t key, uint32_t at, bool reset) {
    testTickCount = at;
    return IsKeyJustUp(key, reset);
  }
};

TEST_F(KeyboardTest, KeyCases) {
  struct Sent {
    uint32_t key;
    uint32_t at;
    bool isUp;
  };
  struct Question {
    uint32_t key;
    uint32_t at;
    bool reset;
    bool answer;
  };
  struct Case {
    const char* name;
    std::vector<Sent> messages;
    std::vector<Question> questions;
  } cases[] = {
      {"release then query with reset",
       {{90, 1000, true}},
       {{90, 1050, true, true}, {90, 1050, true, false}}},
      {"release then query without reset",
       {{90, 1000, true}},
       {{90, 1050, false, true}, {90, 1099, false, true}, {90, 1100, false, false}}},
      {"exactly 100 ms or later",
       {{90, 1000, true}},
       {{90, 1100, true, false}, {90, 5000, true, false}}},
      {"a press after a release", {{90, 1000, true}, {90, 1010, false}}, {{90, 1020, true, false}}},
      {"other keys are apart",
       {{90, 1000, true}},
       {{75, 1010, true, false}, {90, 1010, true, true}}},
      {"key codes 255 and above",
       {{255, 1000, true}, {256, 1000, true}, {0xFFFFFFFF, 1000, true}},
       {{255, 1010, false, false}, {256, 1010, false, false}, {0xFFFFFFFF, 1010, false, false}}},
      {"a zero table",
       {},
       {{0, 10, false, false}, {90, 50, false, false}, {254, 5000, false, false}}},
      // time + 100 wraps to a small number, so a release in the last 100 ms
      // before the wrap answers false until the count itself has wrapped.
      {"unsigned wrap of the tick count",
       {{90, 0xFFFFFFF0u, true}},
       {{90, 0xFFFFFFF5u, false, false},
        {90, 0x00000010u, false, true},
        {90, 0x00000054u, false, false}}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Sent& m : c.messages) Message(m.key, m.at, m.isUp);
    for (const Question& q : c.questions) {
      EXPECT_EQ(Ask(q.key, q.at, q.reset), q.answer)
          << c.name << ": key " << q.key << " at " << q.at;
    }
  }
}

TEST_F(KeyboardTest, RecordKeepsTheMessageFlags) {
  testTickCount = 1234;
  OnKeyboardMessage(88, 3, 45, 1, /*alt*/ 1, /*wasDown*/ 0, /*isUp*/ 1);
  EXPECT_EQ(KeyboardState[88].time.load(), 1234u);
  EXPECT_EQ(KeyboardState[88].altHeld.load(), 1u);
  EXPECT_EQ(KeyboardState[88].wasDown.load(), 0u);
  EXPECT_EQ(KeyboardState[88].isUp.load(), 1u);
  ASSERT_TRUE(Ask(88, 1240, true));
  EXPECT_EQ(KeyboardState[88].time.load(), 0u);  // reset clears the whole record
  EXPECT_EQ(KeyboardState[88].altHeld.load(), 0u);
  EXPECT_EQ(KeyboardState[88].isUp.load(), 0u);
}

// The host may deliver messages on another thread while the script asks; run
// under ThreadSanitizer this shows the table needs no lock.
TEST_F(KeyboardTest, ConcurrentWriterAndReader) {
  testTickCount = 500;
  std::atomic<bool> stop{false};
  std::thread writer([&stop] {
    for (uint32_t i = 0; !stop.load(); ++i) {
      OnKeyboardMessage(90 + (i % 3), 1, 0, 0, 0, 1, static_cast<int32_t>(i & 1));
    }
    OnKeyboardMessage(90, 1, 0, 0, 0, 1, 1);  // ends on a release of Z
  });
  for (int i = 0; i < 200000; ++i) IsKeyJustUp(90 + (i % 3), (i & 7) == 0);
  stop = true;
  writer.join();
  // The last message wins whole once the writer has stopped.
  EXPECT_TRUE(IsKeyJustUp(90, true));
  EXPECT_FALSE(IsKeyJustUp(90, false));
}

}  // namespace
}  // namespace tamberlo
