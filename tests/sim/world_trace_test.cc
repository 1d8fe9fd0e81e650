// The trace that the swarm compares between the Linux module and the DLL:
// the same world gives the same trace in two processes (no pointer or time
// slips into it), a log line is told with the line end it has, and the first
// difference of two traces is the one told.
#include "sim/swarm/world_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sim/sim_tool.h"

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class WorldTraceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tamberlo-trace-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// World 6 of seed 3 shows notifications and reads an edit again: texts go
// through the natives by pointer.
TEST_F(WorldTraceFiles, SameWorldSameTraceInTwoProcesses) {
  fs::path first = folder_ / "first.trace";
  fs::path second = folder_ / "second.trace";
  auto [out1, status1] = RunTool("--swarm-world 3:6 --trace " + first.string());
  ASSERT_EQ(status1, 0) << out1;
  auto [out2, status2] = RunTool("--swarm-world 3:6 --trace " + second.string());
  ASSERT_EQ(status2, 0) << out2;
  EXPECT_EQ(CompareTraceFiles(first.string(), "first", second.string(), "second"), "");
  std::string trace = ReadAll(first);
  EXPECT_NE(trace.find("call 0 tick 0: scriptRegister\n"), std::string::npos);
  EXPECT_NE(trace.find("\nlog 0: Tamberlo by Orvend"), std::string::npos);
  EXPECT_NE(trace.find("\nnotification 0 tick "), std::string::npos) << "no notification drawn";
  EXPECT_NE(trace.find("\nsettings in use from tick "), std::string::npos) << "no edit taken";
  for (const char* pointer : {": 0x00005", ", 0x00005", "(0x00005", "(0x00007", ", 0x00007"})
    EXPECT_EQ(trace.find(pointer), std::string::npos) << "a pointer in the trace";
  EXPECT_TRUE(trace.ends_with(" at the end\n"));
}

TEST_F(WorldTraceFiles, FirstDifferenceIsTold) {
  struct Case {
    std::string first;
    std::string second;
    std::string told;  // empty: the same
  };
  const std::vector<Case> cases = {
      {"a\nb\nc\n", "a\nb\nc\n", ""},
      {"a\nb\nc\n", "a\nB\nc\n", "at line 2:\n    A:      b\n    B:      B"},
      {"a\nb\n", "a\nb\nc\n", "at line 3:\n    A:      (the trace ends)\n    B:      c"},
      {"a\nb\nc\n", "a\n", "at line 2:\n    A:      b\n    B:      (the trace ends)"},
  };
  for (const Case& c : cases) {
    WriteBytes(folder_ / "a", c.first);
    WriteBytes(folder_ / "b", c.second);
    std::string told =
        CompareTraceFiles((folder_ / "a").string(), "A", (folder_ / "b").string(), "B");
    if (c.told.empty()) {
      EXPECT_EQ(told, "") << c.second;
    } else {
      EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
  }
  EXPECT_NE(CompareTraceFiles((folder_ / "a").string(), "A", (folder_ / "none").string(), "B")
                .find("cannot read the trace"),
            std::string::npos);
}

TEST(WorldTrace, LogLineToldWithItsLineEnd) {
  struct Case {
    std::string line;  // up to its LF
    std::string lineEnd;
    std::string traced;
  };
  const std::vector<Case> cases = {
      {"[1/2/2026 3:4:5] creating horse: x", "\n", ": creating horse: x"},
      {"[1/2/2026 3:4:5] creating horse: x\r", "\r\n", ": creating horse: x"},
      // The DLL's log written with LF alone.
      {"[1/2/2026 3:4:5] creating horse: x", "\r\n",
       " (ends \"\\n\", not \"\\r\\n\"): creating horse: x"},
      // A message that ends in CR of its own: the same on both builds.
      {"[1/2/2026 3:4:5] no model: x\r", "\n", ": no model: x"},
      {"[1/2/2026 3:4:5] no model: x\r\r", "\r\n", ": no model: x"},
      {"  a banner line\r", "\r\n", ":   a banner line"},
  };
  for (const Case& c : cases) EXPECT_EQ(TracedLogLine(c.line, c.lineEnd), c.traced) << c.line;
}

}  // namespace
}  // namespace tamberlo::sim
