// The swarm's own machinery: the checker it keeps running answers as the
// program run for each question does, and a world that hangs is stopped at
// its time limit and told with its replay while the swarm goes on.
#include "sim/swarm/swarm.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/swarm/checker_process.h"
#include "sim/swarm/invariants.h"

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tamberlo-swarm-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(SwarmChecker, TheOneKeptRunningAnswersAsTheProgramDoes) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  fs::create_directories(fs::path(scratch.Path()) / "game" / "Tamberlo");
  std::ofstream(fs::path(scratch.Path()) / "game" / "Tamberlo" / "Horses.dat")
      << "spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n";
  CheckerBatch batch(TAMBERLO_CHECK_PATH);
  ASSERT_TRUE(batch.Start());
  CheckerProcess program(TAMBERLO_CHECK_PATH, scratch.Path() + "/program");
  CheckerProcess kept(TAMBERLO_CHECK_PATH, scratch.Path() + "/kept", &batch);
  fs::create_directory(scratch.Path() + "/program");
  fs::create_directory(scratch.Path() + "/kept");
  for (const std::string& bytes :
       {std::string("spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n"),
        std::string("spawn_frequency=2\nhorse_modles=a_c_horse_morgan_bay\n"),
        std::string("bad line\n"), std::string("")}) {
    SCOPED_TRACE(bytes);
    const CheckerVerdict& once = program.OnBytes(bytes);
    const CheckerVerdict& asked = kept.OnBytes(bytes);
    EXPECT_EQ(asked.status, once.status);
    // Each wrote the file in its own scratch folder.
    std::string out = asked.out;
    size_t folder = out.find("/kept/");
    ASSERT_NE(folder, std::string::npos) << out;
    EXPECT_EQ(out.replace(folder, 6, "/program/"), once.out);
  }
  for (const std::string& folder : {scratch.Path() + "/game", scratch.Path() + "/none"}) {
    SCOPED_TRACE(folder);
    CheckerVerdict once = program.OnGameFolder(folder);
    CheckerVerdict asked = kept.OnGameFolder(folder);
    EXPECT_EQ(asked.status, once.status);
    EXPECT_EQ(asked.out, once.out);
  }
  EXPECT_TRUE(batch.Running());
  // Gone, it is asked no more: the program is run instead.
  batch.Stop();
  EXPECT_FALSE(batch.Ask(scratch.Path() + "/game").has_value());
  EXPECT_EQ(kept.OnGameFolder(scratch.Path() + "/game").out,
            program.OnGameFolder(scratch.Path() + "/game").out);
}

std::string Read(FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  return text;
}

TEST(Swarm, AWorldPastItsTimeLimitFailsWithItsReplayAndTheSwarmGoesOn) {
  SwarmOptions options;
  options.worlds = 3;
  options.seed = 5;
  options.jobs = 2;
  options.checkerPath = TAMBERLO_CHECK_PATH;
  options.program = "tamberlo-sim";
  options.worldSeconds = 1.0;
  options.modulePath = TAMBERLO_NEVER_YIELDS_MODULE_PATH;
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SwarmResult hung = RunSwarm(options, out, nullptr);
  std::string report = Read(out);
  std::fclose(out);
  EXPECT_TRUE(hung.ran);
  EXPECT_EQ(hung.worlds, 3u);
  EXPECT_EQ(hung.failures, 3u) << report;
  for (const char* world : {"5:0", "5:1", "5:2"})
    EXPECT_NE(report.find(std::string("Replay: tamberlo-sim --swarm-world ") + world + " --keep"),
              std::string::npos)
        << report;
  EXPECT_NE(report.find("world-time: the world ran past its time limit of 1.0 s"),
            std::string::npos)
      << report;
  // A world stopped tells nothing: no invariant judged it.
  EXPECT_EQ(hung.judgedBy, std::vector<uint64_t>(Invariants().size(), 0));

  // The plugin itself, in the same worlds, ends well within the limit.
  options.modulePath = TAMBERLO_MODULE_PATH;
  options.worldSeconds = 60.0;
  out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SwarmResult plugin = RunSwarm(options, out, nullptr);
  report = Read(out);
  std::fclose(out);
  EXPECT_EQ(plugin.worlds, 3u);
  EXPECT_EQ(plugin.failures, 0u) << report;
  // Each world's judgements come back from its process: script-runs judges
  // every world, and the closing line names the lowest shares.
  ASSERT_EQ(plugin.judgedBy.size(), Invariants().size());
  EXPECT_EQ(plugin.judgedBy[0], 3u);
  EXPECT_NE(report.find("; judged by each invariant: lowest "), std::string::npos) << report;
}

TEST(Swarm, TheJsonGivesTheShareOfWorldsEachInvariantJudged) {
  SwarmOptions options;
  SwarmResult result;
  result.ran = true;
  result.worlds = 4;
  const std::vector<Invariant>& invariants = Invariants();
  for (size_t i = 0; i < invariants.size(); ++i) result.judgedBy.push_back(4 - i % 5);
  nlohmann::json json = nlohmann::json::parse(SwarmJson(options, result));
  const nlohmann::json& shares = json["shares"]["judgedByInvariant"];
  EXPECT_EQ(shares.size(), invariants.size());
  for (size_t i = 0; i < invariants.size(); ++i)
    EXPECT_DOUBLE_EQ(shares.value(invariants[i].name, -1.0), (4.0 - i % 5) / 4.0)
        << invariants[i].name;
  // The closing line: the three lowest, the first of equals first.
  EXPECT_EQ(LowestJudgedShares(result),
            fmt::format("judged by each invariant: lowest {} 0%, {} 0%, {} 25%", invariants[4].name,
                        invariants[9].name, invariants[3].name));
}

}  // namespace
}  // namespace tamberlo::sim
