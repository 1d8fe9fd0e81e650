#include "data/data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/content_hash.h"
#include "sim/host/game_dir.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;

// Takes every line in; lines equal to "bad" are malformed.
class LineRecorder : public BaseDataFile {
 public:
  using BaseDataFile::BaseDataFile;
  bool ParseLine(const std::string& line) override {
    if (line == "bad") return false;
    lines.push_back(line);
    return true;
  }
  bool WriteContents() override {
    ++writes;
    return writeResult;
  }
  void MarkModified() { modified = true; }

  std::vector<std::string> lines;
  int writes = 0;
  bool writeResult = true;
};

void WriteFile(const std::string& bytes) {
  std::ofstream out("Tamberlo/Test.dat", std::ios::binary);
  out << bytes;
}

const std::string kMark = "\xEF\xBB\xBF";  // UTF-8 byte-order mark

TEST(BaseDataFileLoad, CountsLinesAsRead) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"a\nb\n", {"a", "b", ""}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b", ""}},  // a file saved on Windows reads the same
      {"a\r\r\nb", {"a\r", "b"}},      // only the CR right before the LF belongs to the break
      {"a\nb\r", {"a", "b\r"}},        // with no LF after it, a CR stays in the last line
      {"\n\n", {"", "", ""}},
      // A UTF-8 byte-order mark at the very start is no part of the first line,
      // and only there: once, whole, before anything else.
      {kMark + "a\nb", {"a", "b"}},
      {kMark, {""}},
      {kMark + "\r\n", {"", ""}},
      {kMark + kMark + "a", {kMark + "a"}},
      {"a\n" + kMark + "b", {"a", kMark + "b"}},
      {" " + kMark + "a", {" " + kMark + "a"}},
      {kMark.substr(0, 2) + "a", {kMark.substr(0, 2) + "a"}},
  };
  for (const Case& c : cases) {
    sim::GameDir game;
    WriteFile(c.bytes);
    LineRecorder file(PluginFilePath("Test.dat"));
    EXPECT_TRUE(file.Load());
    EXPECT_EQ(file.lines, c.lines);
    std::vector<std::string> logged = game.LogMessages();
    EXPECT_EQ(logged.back(),
              "data file 'Tamberlo/Test.dat' loaded, lines red: " + std::to_string(c.lines.size()));
    // The same bytes already read, as the settings watch hands them over.
    LineRecorder fromBytes(PluginFilePath("Test.dat"));
    EXPECT_TRUE(fromBytes.LoadBytes(c.bytes));
    EXPECT_EQ(fromBytes.lines, c.lines);
    std::vector<std::string> all = game.LogMessages();
    EXPECT_EQ(
        std::vector<std::string>(all.begin() + static_cast<ptrdiff_t>(logged.size()), all.end()),
        logged);
    // Both tell the bytes they read, line breaks and marks included, as the
    // settings watch hashes the file it reads.
    EXPECT_EQ(file.ReadHash(), ContentHash(c.bytes));
    EXPECT_EQ(fromBytes.ReadHash(), ContentHash(c.bytes));
  }
}

TEST(BaseDataFileLoad, LogsEachStep) {
  sim::GameDir game;
  WriteFile("x\n");
  LineRecorder file(PluginFilePath("Test.dat"));
  ASSERT_TRUE(file.Load());
  EXPECT_THAT(
      game.LogMessages(),
      ElementsAre("loading data file: Tamberlo/Test.dat", "data file found: Tamberlo/Test.dat",
                  "data file 'Tamberlo/Test.dat' loaded, lines red: 2"));
}

TEST(BaseDataFileLoad, StopsAtMalformedLineCountingFromZero) {
  struct Case {
    std::string bytes;
    const char* message;
    std::vector<std::string> taken;
  } cases[] = {
      {"bad\nx\n", "data file 'Tamberlo/Test.dat' is corruped at line: 0", {}},
      {"x\ny\nbad\nz", "data file 'Tamberlo/Test.dat' is corruped at line: 2", {"x", "y"}},
  };
  for (const Case& c : cases) {
    sim::GameDir game;
    WriteFile(c.bytes);
    LineRecorder file(PluginFilePath("Test.dat"));
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.lines, c.taken);
    EXPECT_EQ(game.LogMessages().back(), c.message);
    LineRecorder fromBytes(PluginFilePath("Test.dat"));
    EXPECT_FALSE(fromBytes.LoadBytes(c.bytes));
    EXPECT_EQ(fromBytes.lines, c.taken);
    EXPECT_EQ(game.LogMessages().back(), c.message);
  }
}

TEST(BaseDataFileLoad, MissingFileOrFolderInItsPlace) {
  for (bool folder : {false, true}) {
    sim::GameDir game;
    if (folder) std::filesystem::create_directory("Tamberlo/Test.dat");
    LineRecorder file(PluginFilePath("Test.dat"));
    EXPECT_FALSE(file.Load());
    EXPECT_TRUE(file.lines.empty());
    EXPECT_THAT(game.LogMessages(),
                ElementsAre("loading data file: Tamberlo/Test.dat",
                            "unable to load from data file, please make sure it exists."));
  }
}

TEST(BaseDataFileSave, WritesOnlyWhenModifiedOrForced) {
  sim::GameDir game;
  LineRecorder file(PluginFilePath("Test.dat"));
  EXPECT_FALSE(file.IsModified());
  EXPECT_TRUE(file.Save(false));
  EXPECT_EQ(file.writes, 0);
  EXPECT_TRUE(game.LogMessages().empty());

  EXPECT_TRUE(file.Save(true));
  EXPECT_EQ(file.writes, 1);
  EXPECT_THAT(game.LogMessages(),
              ElementsAre("saving Tamberlo/Test.dat", "file saved: Tamberlo/Test.dat"));
}

TEST(BaseDataFileSave, FailedWriteKeepsTheModifiedFlag) {
  sim::GameDir game;
  LineRecorder file(PluginFilePath("Test.dat"));
  file.MarkModified();
  file.writeResult = false;
  EXPECT_FALSE(file.Save(false));
  EXPECT_TRUE(file.IsModified());
  EXPECT_EQ(game.LogMessages().back(), "save failed in file: Tamberlo/Test.dat");

  file.writeResult = true;
  EXPECT_TRUE(file.Save(false));
  EXPECT_FALSE(file.IsModified());
}

TEST(PluginFilePath, JoinsThePluginFolder) {
  const char* first = PluginFilePath("Horses.dat");
  const char* second = PluginFilePath("Horses.dat");
  EXPECT_STREQ(first, "Tamberlo/Horses.dat");
  EXPECT_NE(first, second);  // each call makes its own text
  EXPECT_STREQ(first, "Tamberlo/Horses.dat");
}

}  // namespace
}  // namespace tamberlo
