/*
 * Checks the log's time stamp, the lines WriteLog appends to Log.log, and the sink that can take
 * their place. The file tests build a GameDir, write through WriteLog and read the file back,
 * matching stamps by pattern because the clock is not fixed. Several tests put an obstacle in the
 * log's way, such as a missing folder or a read-only file, and expect WriteLog to drop the line
 * and return.
 */
#include "log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sim/host/game_dir.h"

namespace tamberlo {
namespace {

using ::testing::MatchesRegex;

// std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
std::tm MakeTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(LogTimeStamp, NumbersHaveNoLeadingZeros) {
  struct Case {
    std::tm time;
    const char* expected;
  } cases[] = {
      {MakeTime(2026, 3, 7, 9, 5, 3), "[7/3/2026 9:5:3] "},
      {MakeTime(2027, 1, 1, 0, 0, 0), "[1/1/2027 0:0:0] "},
      {MakeTime(2026, 12, 31, 23, 59, 60), "[31/12/2026 23:59:60] "},
  };
  // Second 60 is a leap second, which std::tm allows; the stamp prints it as it stands.
  for (const Case& c : cases) EXPECT_EQ(LogTimeStamp(c.time), c.expected);
}

// One or two digits are accepted, so this pattern would let a leading zero through; the
// LogTimeStamp test is what rules that out. The space at the end belongs to the stamp.
const std::string kStamp =
    R"(\[[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} [0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}\] )";

TEST(WriteLog, AppendsOneStampedLinePerCall) {
  sim::GameDir game;
  {
    // The inner block closes this stream, so the old line is in the file before WriteLog appends
    // to it.
    std::ofstream old(game.PluginFolder() / "Log.log", std::ios::binary);
    old << "an earlier run\n";
  }
  WriteLog("first");
  WriteLog(std::string("second"));
  WriteLog("");
  WriteLog("ends in a break\n");
  WriteLog("two\nlines");
  const std::string expected("an earlier run\n" +              //
                             kStamp + "first\n" +              //
                             kStamp + "second\n" +             //
                             kStamp + "\n" +                   // empty text: stamp and blank
                             kStamp + "ends in a break\n\n" +  // its own break, then the log's
                             kStamp + "two\nlines\n");         // one stamp for both lines
  // MatchesRegex must match the whole text, so a missing, extra or reordered line fails.
  EXPECT_THAT(game.ReadLog(), MatchesRegex(expected));
}

TEST(WriteLog, KeepsEveryCharacterOfAString) {
  sim::GameDir game;
  // The length 3 is given because a plain literal would end at the null character and leave only
  // "a".
  WriteLog(std::string("a\0b", 3));
  std::string log = game.ReadLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.substr(log.size() - 4), std::string("a\0b\n", 4));
}

TEST(WriteLog, MissingPluginFolderDropsTheLine) {
  sim::GameDir game(/*withPluginFolder=*/false);
  WriteLog("nobody reads this");
  // WriteLog does not create the folder itself.
  EXPECT_FALSE(std::filesystem::exists(game.PluginFolder()));
  // The stream recovers once the folder is there.
  std::filesystem::create_directory(game.PluginFolder());
  WriteLog("now written");
  EXPECT_THAT(game.ReadLog(), MatchesRegex(kStamp + "now written\n"));
}

TEST(WriteLog, LogReplacedByAFolderIsSurvived) {
  sim::GameDir game;
  std::filesystem::create_directory(game.PluginFolder() / "Log.log");
  WriteLog("dropped");
  EXPECT_TRUE(std::filesystem::is_directory(game.PluginFolder() / "Log.log"));
}

// A read-only Log.log stays as it is and the caller goes on; once it may be
// written again, lines are appended after the old content. The superuser
// writes read-only files all the same, so the log is tried as another user.
TEST(WriteLog, ReadOnlyLogIsLeftAsItIs) {
  sim::GameDir game;
  std::filesystem::path log = game.PluginFolder() / "Log.log";
  std::ofstream(log) << "old\n";
  std::filesystem::permissions(log, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::group_read |
                                        std::filesystem::perms::others_read);
  // Giving up superuser rights cannot be undone, so a child process does it and the test process
  // keeps its own.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group is changed first: once the user is changed, the process no longer has the right to
    // change its group.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    if (access(log.c_str(), W_OK) == 0) _exit(3);
    WriteLog("dropped");
    // _exit skips the exit handlers and stream buffers inherited from the test process, which
    // would otherwise run or be written twice.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: cannot become another user; 3: the log is writable";
  EXPECT_EQ(game.ReadLog(), "old\n");

  std::filesystem::permissions(log, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  WriteLog("now written");
  EXPECT_THAT(game.ReadLog(), MatchesRegex("old\n" + kStamp + "now written\n"));
}

}  // namespace
}  // namespace tamberlo

namespace tamberlo {
namespace {

// KeepLine is a plain function with nowhere else to keep its lines. The vector outlives a test, so
// the test empties it first.
std::vector<std::string> sunk;
void KeepLine(std::string_view text) {
  // Builds a string of its own, since the view may not be valid after the call.
  sunk.emplace_back(text);
}

TEST(LogSink, TakesTheLinesInPlaceOfTheFileUntilCleared) {
  sim::GameDir game;
  sunk.clear();
  SetLogSink(KeepLine);
  WriteLog("first");
  WriteLog(std::string("second\nwith a break"));
  // Cleared before the checks, so that a failure cannot leave later tests writing into the sink.
  SetLogSink(nullptr);
  // The sink gets the bare text: no stamp in front and no line break added.
  EXPECT_EQ(sunk, (std::vector<std::string>{"first", "second\nwith a break"}));
  EXPECT_FALSE(std::filesystem::exists("Tamberlo/Log.log"));
  WriteLog("third");
  // Finding only "third" in the file shows that the two sunk lines were not written there later.
  EXPECT_EQ(game.LogMessages(), std::vector<std::string>{"third"});
  EXPECT_EQ(sunk.size(), 2u);
}

}  // namespace
}  // namespace tamberlo
