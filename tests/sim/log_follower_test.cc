/*
 * Checks that a follower of a growing text file hands out each finished line once, holds back an
 * unfinished one, and resumes after its file is closed and moved. The tests append to a temporary
 * file and read through a helper that polls once, then drains the lines.
 */
#include "sim/run/log_follower.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

class LogFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ =
        fs::temp_directory_path() /
        ("tamberlo-follow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Append never truncates, so a file left by a broken-off run would add its lines to this one.
    fs::remove(file_);
  }
  void TearDown() override { fs::remove(file_); }

  void Append(const std::string& text) {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text;
  }

  static std::vector<std::string> Lines(LogFollower& follower) {
    follower.Poll();
    std::vector<std::string> lines;
    for (std::string line; follower.NextLine(line);) lines.push_back(line);
    return lines;
  }

  fs::path file_;
};

TEST_F(LogFollowerTest, GivesEachWholeLineOnceAsTheFileGrows) {
  LogFollower follower(file_);
  EXPECT_TRUE(Lines(follower).empty());  // not there yet
  Append("first\nsec");
  EXPECT_EQ(Lines(follower), std::vector<std::string>{"first"});
  EXPECT_TRUE(Lines(follower).empty());  // nothing added
  // The held-back "sec" joins "ond"; only the newline is cut, so the carriage return stays.
  Append("ond\r\n\nthird\n");
  EXPECT_EQ(Lines(follower), (std::vector<std::string>{"second\r", "", "third"}));
  Append(std::string(10000, 'x') + "\n");  // more than one read's room
  EXPECT_EQ(Lines(follower), std::vector<std::string>{std::string(10000, 'x')});
}

TEST_F(LogFollowerTest, StartsWhereItIsToldAndGoesOnWhereItStoppedAfterLettingGo) {
  Append("before the run\n");
  // Starts at byte 15, just past the first line, which is therefore not given.
  LogFollower follower(file_, fs::file_size(file_));
  Append("one\n");
  EXPECT_EQ(Lines(follower), std::vector<std::string>{"one"});
  follower.Close();
  // No poll happens while the empty file is at the path, so the position still fits the file that
  // returns.
  fs::rename(file_, file_.string() + ".aside");  // moved away and back, as a log made unwritable
  Append("");
  fs::remove(file_);
  fs::rename(file_.string() + ".aside", file_);
  Append("two\n");
  EXPECT_EQ(Lines(follower), std::vector<std::string>{"two"});
}

}  // namespace
}  // namespace tamberlo::sim
