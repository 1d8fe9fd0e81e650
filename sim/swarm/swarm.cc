#include "sim/swarm/swarm.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sim/swarm/checker_process.h"
#include "sim/swarm/invariants.h"
#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_run.h"

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

// A folder of the swarm's own, made the temporary folder of every world, and
// a scratch folder beside it for the checker's files; both go at the end.
class SwarmFolders {
 public:
  SwarmFolders() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tamberlo-swarm-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    base_ = pattern;
    fs::create_directory(Temp(), error);
    fs::create_directory(Scratch(), error);
    const char* before = getenv("TMPDIR");
    if (before != nullptr) oldTmp_ = before;
    hadTmp_ = before != nullptr;
    setenv("TMPDIR", Temp().c_str(), 1);
  }
  ~SwarmFolders() {
    if (base_.empty()) return;
    if (hadTmp_) {
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    std::error_code ignored;
    if (keepTemp_) {
      fs::remove_all(Scratch(), ignored);
    } else {
      fs::remove_all(base_, ignored);
    }
  }
  SwarmFolders(const SwarmFolders&) = delete;
  SwarmFolders& operator=(const SwarmFolders&) = delete;

  bool Made() const { return !base_.empty(); }
  std::string Temp() const { return base_ + "/tmp"; }
  std::string Scratch() const { return base_ + "/checker"; }
  void KeepTemp() { keepTemp_ = true; }

 private:
  std::string base_;
  std::string oldTmp_;
  bool hadTmp_ = false;
  bool keepTemp_ = false;
};

std::string Replay(const SwarmOptions& options, uint64_t index) {
  return fmt::format("{} --swarm-world {}:{} --keep", options.program, options.seed, index);
}

std::string Report(const SwarmOptions& options, const WorldPlan& plan,
                   const std::vector<Broken>& broken) {
  std::string text = fmt::format("\nWORLD {} BROKE {} INVARIANT{}\n", plan.index, broken.size(),
                                 broken.size() == 1 ? "" : "S");
  for (const Broken& b : broken)
    text += fmt::format("  {}: {}\n    (protects: {})\n", b.invariant->name, b.how,
                        b.invariant->protects);
  text += "  What the world drew:\n" + DescribePlan(plan);
  text += "  Replay: " + Replay(options, plan.index) + "\n";
  return text;
}

// What became of one world, told by the process that ran it.
struct WorldResult {
  std::string error;  // the world could not run
  double gameSeconds = 0.0;
  bool failed = false;
  std::string text;  // the failure's report, and the kept folder
};

// The world in a process of its own: whatever the plugin leaves behind in
// memory (or a crash) ends with it, so that a world's outcome depends on its
// seed alone, in a swarm and in its replay.
WorldResult RunInOwnProcess(const SwarmOptions& options, const WorldPlan& plan,
                            const WorldRunOptions& run, const std::string& scratch) {
  WorldResult result;
  int ends[2];
  if (pipe(ends) != 0) {
    result.error = "cannot make a pipe";
    return result;
  }
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    result.error = "cannot start a process for the world";
    return result;
  }
  if (child == 0) {
    close(ends[0]);
    CheckerProcess checker(options.checkerPath, scratch);
    WorldRecord world = RunWorld(plan, run, checker);
    std::string message;
    if (!world.error.empty()) {
      message = "E" + world.error;
    } else {
      std::vector<Broken> broken = CheckInvariants(world, checker);
      std::string text = broken.empty() ? "" : Report(options, plan, broken);
      if (options.keep)
        text += fmt::format("world {}: game folder and log kept in {}\n", plan.index,
                            world.gameFolder);
      message = fmt::format("{}{:.17g}\n{}", broken.empty() ? "P" : "F",
                            world.figures.gameSeconds, text);
    }
    for (size_t at = 0; at < message.size();) {
      ssize_t put = write(ends[1], message.data() + at, message.size() - at);
      if (put <= 0) break;
      at += static_cast<size_t>(put);
    }
    close(ends[1]);
    std::_Exit(0);
  }
  close(ends[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    message.append(buffer, static_cast<size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (message.empty()) {
    std::string how = WIFSIGNALED(status)
                          ? fmt::format("the world's process ended by signal {} ({})",
                                        WTERMSIG(status), strsignal(WTERMSIG(status)))
                          : fmt::format("the world's process ended with status {} and no word",
                                        WEXITSTATUS(status));
    static const Invariant crashed = {"script-runs", Invariants().front().protects, nullptr};
    result.failed = true;
    result.text = Report(options, plan, {{&crashed, how}});
    return result;
  }
  if (message[0] == 'E') {
    result.error = message.substr(1);
    return result;
  }
  result.failed = message[0] == 'F';
  size_t end = message.find('\n');
  result.gameSeconds = std::stod(message.substr(1, end - 1));
  result.text = message.substr(end + 1);
  return result;
}

}  // namespace

std::string CheckSwarmWorld(const std::string& text) {
  size_t colon = text.find(':');
  auto whole = [](const std::string& digits) {
    return !digits.empty() && digits.size() <= 19 &&
           digits.find_first_not_of("0123456789") == std::string::npos;
  };
  if (colon == std::string::npos || !whole(text.substr(0, colon)) || !whole(text.substr(colon + 1)))
    return fmt::format("\"{}\" is not SEED:WORLD (two whole numbers, as a failure's replay names)",
                       text);
  return "";
}

SwarmResult RunSwarm(const SwarmOptions& options, FILE* out, FILE* progress) {
  SwarmResult result;
  SwarmFolders folders;
  if (!folders.Made()) {
    std::fprintf(stderr, "cannot make the swarm's temporary folder\n");
    return result;
  }
  CheckerProcess checker(options.checkerPath, folders.Scratch());
  std::string problem = checker.Problem();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return result;
  }
  if (options.keep) folders.KeepTemp();
  result.ran = true;
  WorldRunOptions run{options.modulePath, folders.Temp(), options.keep};
  uint64_t first = options.onlyWorld.value_or(0);
  uint64_t count = options.onlyWorld ? 1 : options.worlds;
  double gameSeconds = 0.0;
  auto start = std::chrono::steady_clock::now();
  auto rate = [&start](uint64_t done) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return wall > 0 ? static_cast<double>(done) / wall : 0.0;
  };
  for (uint64_t i = 0; i < count; ++i) {
    if (options.interrupt != nullptr && *options.interrupt != 0) break;
    WorldPlan plan = DrawWorld(options.seed, first + i);
    WorldResult world = RunInOwnProcess(options, plan, run, folders.Scratch());
    ++result.worlds;
    if (!world.error.empty()) {
      std::fprintf(stderr, "world %llu could not run: %s\n",
                   static_cast<unsigned long long>(plan.index), world.error.c_str());
      result.ran = false;
      return result;
    }
    gameSeconds += world.gameSeconds;
    if (world.failed) {
      ++result.failures;
      if (progress != nullptr) std::fputs("\n", progress);
    }
    std::fputs(world.text.c_str(), out);
    std::fflush(out);
    if (progress != nullptr) {
      std::fprintf(progress, "\rworlds %llu/%llu, failures %llu, %.1f worlds/s",
                   static_cast<unsigned long long>(result.worlds),
                   static_cast<unsigned long long>(count),
                   static_cast<unsigned long long>(result.failures), rate(result.worlds));
      std::fflush(progress);
    }
  }
  if (progress != nullptr) std::fputs("\n", progress);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(out,
               "swarm of seed %llu: %llu worlds, %llu failures; %.1f worlds/s, %.2f game-hours/s "
               "(%.1f game-hours in %.1f s)\n",
               static_cast<unsigned long long>(options.seed),
               static_cast<unsigned long long>(result.worlds),
               static_cast<unsigned long long>(result.failures), rate(result.worlds),
               wall > 0 ? gameSeconds / 3600.0 / wall : 0.0, gameSeconds / 3600.0, wall);
  return result;
}

}  // namespace tamberlo::sim
