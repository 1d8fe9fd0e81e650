/*
 * Checks that a log line is split into its time stamp and message, from two sides. Hand-written
 * lines fix which stamps count and that anything else stays whole in the message with an empty
 * stamp; then stamps made by the log's own LogTimeStamp are split again, so the writer and the
 * reader can't drift apart unnoticed.
 */
#include "common/log_line.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "log/log.h"

namespace tamberlo::common {
namespace {

TEST(SplitLogLine, TakesOffOnlyThePluginsOwnStamp) {
  struct Case {
    std::string line;
    std::string stamp;
    std::string message;
  };
  const Case cases[] = {
      {"[7/3/2026 9:5:3] creating horse: x", "[7/3/2026 9:5:3]", "creating horse: x"},
      {"[31/12/2026 23:59:60] ", "[31/12/2026 23:59:60]", ""},
      {"[1/1/2026 0:0:0] text\r", "[1/1/2026 0:0:0]", "text"},  // written on Windows
      {"[1/1/2026 0:0:0] a] b", "[1/1/2026 0:0:0]", "a] b"},    // "] " in the text
      {"[1/1/2026 0:0:0] [1/1/2026 0:0:0] x", "[1/1/2026 0:0:0]", "[1/1/2026 0:0:0] x"},
      {"NOTE: if you want to report an issue", "", "NOTE: if you want to report an issue"},
      {"", "", ""},
      {"[stamp] text", "", "[stamp] text"},
      {"[07/3/2026 9:5:3] x", "", "[07/3/2026 9:5:3] x"},  // leading zero
      {"[32/3/2026 9:5:3] x", "", "[32/3/2026 9:5:3] x"},  // no such day
      {"[7/13/2026 9:5:3] x", "", "[7/13/2026 9:5:3] x"},  // no such month
      {"[7/3/2026 24:5:3] x", "", "[7/3/2026 24:5:3] x"},  // no such hour
      {"[7/3/2026 9:5:3]x", "", "[7/3/2026 9:5:3]x"},      // no blank after it
      {"[7/3/2026 9:5:3]", "", "[7/3/2026 9:5:3]"},
  };
  for (const Case& c : cases) {
    LogLine split = SplitLogLine(c.line);
    EXPECT_EQ(split.stamp, c.stamp) << c.line;
    EXPECT_EQ(split.message, c.message) << c.line;
  }
}

TEST(SplitLogLine, ReadsEveryStampTheLogWrites) {
  std::tm time{};
  for (int day : {1, 9, 10, 31}) {
    for (int hour : {0, 9, 23}) {
      time.tm_mday = day;
      // Months count from 0 in std::tm, and the remainder stays within 0 to 11. Day 31 gives 7,
      // August, which does have 31 days.
      time.tm_mon = day % 12;
      time.tm_year = 126;
      time.tm_hour = hour;
      time.tm_min = hour * 2;
      // Hour 0 gives second 60, the leap second std::tm allows; hours 9 and 23 give 51 and 37.
      time.tm_sec = 60 - hour;
      std::string stamp = LogTimeStamp(time);
      std::string line = stamp + "text";
      LogLine split = SplitLogLine(line);
      // The written stamp ends in a blank that the split drops, so it is put back before
      // comparing.
      EXPECT_EQ(std::string(split.stamp) + " ", stamp);
      EXPECT_EQ(split.message, "text");
    }
  }
}

}  // namespace
}  // namespace tamberlo::common
