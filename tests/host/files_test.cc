/*
 * Checks StampOf and ReadWholeFile against real files on disk. SetUp gives the running test an
 * empty folder under the system's temp directory, Write fills it, and TearDown removes it with its
 * contents.
 */
#include "host/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace tamberlo {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of tests that run side by side apart, and remove_all
    // clears what an aborted run left behind.
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::temp_directory_path() / ("tamberlo-files-" + test);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path file = folder_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // caller stamps or reads the file.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path folder_;
};

// A stamp is what the standard library says of the file, to the nanosecond:
// a save that keeps the size but moves the time by less than a second is
// still told apart.
TEST_F(FilesTest, StampIsTheFilesTimeAndSize) {
  fs::path file = Write("Horses.dat", "spawn_frequency 0.5\n");
  fs::file_time_type odd = fs::last_write_time(file) - std::chrono::nanoseconds(123456789);
  fs::last_write_time(file, odd);

  FileStamp stamp = StampOf(file);
  EXPECT_TRUE(stamp.present);
  EXPECT_EQ(stamp.written, fs::last_write_time(file));
  EXPECT_EQ(stamp.written, odd);
  EXPECT_EQ(stamp.size, 20u);

  FileStamp before = stamp;
  fs::last_write_time(file, odd + std::chrono::nanoseconds(1000));
  EXPECT_NE(StampOf(file), before);
}

TEST_F(FilesTest, MissingFileAndFolderInItsPlace) {
  EXPECT_EQ(StampOf(folder_ / "gone.dat"), FileStamp{});
  fs::create_directory(folder_ / "Horses.dat");
  FileStamp folder = StampOf(folder_ / "Horses.dat");
  EXPECT_TRUE(folder.present);
  // A folder counts as present but has no usable size, so present alone does not promise a
  // readable file.
  EXPECT_EQ(folder.size, static_cast<uintmax_t>(-1));
}

TEST_F(FilesTest, WholeReadStopsPastTheLimit) {
  std::string bytes;
  fs::path file = Write("Horses.dat", std::string(10000, 'x'));
  EXPECT_EQ(ReadWholeFile(file, 10000, bytes), FileRead::kRead);
  EXPECT_EQ(bytes.size(), 10000u);
  // The limit is inclusive: 10000 bytes pass at 10000 and fail at 9999.
  EXPECT_EQ(ReadWholeFile(file, 9999, bytes), FileRead::kTooLarge);
  EXPECT_EQ(ReadWholeFile(Write("empty.dat", ""), 10000, bytes), FileRead::kRead);
  // The string held 10000 characters after the first read, so an empty result shows that a read
  // replaces old content.
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(Write("small.dat", "a b\n"), 10000, bytes), FileRead::kRead);
  EXPECT_EQ(bytes, "a b\n");
  EXPECT_EQ(ReadWholeFile(folder_, 10000, bytes), FileRead::kUnopened);
  EXPECT_EQ(ReadWholeFile(folder_ / "gone.dat", 10000, bytes), FileRead::kUnopened);
}

}  // namespace
}  // namespace tamberlo
