#include "sim/swarm/swarm.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "sim/host/plugin_module.h"
#include "sim/swarm/checker_process.h"
#include "sim/swarm/invariants.h"
#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_run.h"
#include "sim/world/model_catalog.h"

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

// Where the swarm makes its folders: a world's folder is made and removed
// again a thousand times a swarm, which costs a disk's file system far more
// than memory's. In memory (/dev/shm) when it has room and no TMPDIR is set,
// unless the worlds' folders are kept to be looked at.
fs::path SwarmBase(bool keep) {
  constexpr uint64_t kRoomInMemory = 256ULL << 20;
  struct statvfs room {};
  if (!keep && getenv("TMPDIR") == nullptr && statvfs("/dev/shm", &room) == 0 &&
      static_cast<uint64_t>(room.f_bavail) * room.f_frsize >= kRoomInMemory &&
      access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  std::error_code error;
  return fs::temp_directory_path(error);
}

// A folder of the swarm's own, made the temporary folder of every world, and
// a scratch folder beside it for the checker's files; both go at the end.
class SwarmFolders {
 public:
  explicit SwarmFolders(bool keep) {
    std::string pattern = (SwarmBase(keep) / "tamberlo-swarm-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    base_ = pattern;
    std::error_code error;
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
  bool ended = true;  // false: it crashed or was stopped, perhaps while it asked the checker
  std::string text;   // the failure's report, and the kept folder
  bool createdHorse = false;
  bool tookEdit = false;
  bool judgedByModel = false;
  std::vector<bool> judgedBy;  // by each invariant, in the order of Invariants()
};

// A world running in a process of its own: whatever the plugin leaves
// behind in memory (or a crash) ends with it, so that a world's outcome
// depends on its seed alone, in a swarm and in its replay.
struct RunningWorld {
  WorldPlan plan;
  pid_t child = -1;
  int output = -1;  // the pipe the child tells its result on
  size_t slot = 0;  // of the worlds run at once: its checker
  double limit = 0.0;
  std::chrono::steady_clock::time_point deadline;
  std::string message;  // told so far
  bool ended = false;   // its pipe closed, or it ran past its limit
  bool overran = false;
  std::optional<WorldResult> result;  // once it has ended, until it is told
};

// The world ran past its time limit: it was stopped.
const Invariant kWorldTime = {
    "world-time",
    "every world ends within its time limit: the plugin yields at every pass and nothing hangs",
    nullptr};

RunningWorld StartWorld(const SwarmOptions& options, WorldPlan plan, const WorldRunOptions& run,
                        const std::string& scratch, CheckerBatch* batch) {
  RunningWorld running;
  running.plan = std::move(plan);
  running.limit =
      options.worldSeconds > 0 ? options.worldSeconds : WorldSecondsFor(running.plan.Ticks());
  running.deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(running.limit));
  int ends[2];
  if (pipe(ends) != 0) return running;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return running;
  }
  if (child == 0) {
    close(ends[0]);
    const WorldPlan& p = running.plan;
    // A temporary folder of the world's own: worlds running at once do not
    // see each other's game folders.
    WorldRunOptions own = run;
    own.tempFolder = run.tempFolder + "/world-" + std::to_string(p.index);
    std::error_code ignored;
    fs::create_directory(own.tempFolder, ignored);
    setenv("TMPDIR", own.tempFolder.c_str(), 1);
    CheckerProcess checker(options.checkerPath, scratch,
                           p.index % kCheckerProgramEvery == 0 ? nullptr : batch);
    WorldRecord world = RunWorld(p, own, checker);
    std::string message;
    if (!world.error.empty()) {
      message = "E" + world.error;
    } else {
      WorldJudgement judgement = CheckInvariants(world, checker);
      const std::vector<Broken>& broken = judgement.broken;
      std::string text = broken.empty() ? "" : Report(options, p, broken);
      if (options.keep)
        text +=
            fmt::format("world {}: game folder and log kept in {}\n", p.index, world.gameFolder);
      // What the world exercised: a horse created, an edit taken, the model's judgement.
      bool created = !world.horses.empty();
      bool edit = !world.reloads.empty() || world.model.takes > 0;
      bool judged = world.model.judged;
      // and each invariant's: a 1 or a 0 each, in their order.
      std::string judgedBy;
      for (bool by : judgement.judged) judgedBy += by ? '1' : '0';
      message = fmt::format("{}{:.17g} {:d}{:d}{:d} {}\n{}", broken.empty() ? "P" : "F",
                            world.figures.gameSeconds, created, edit, judged, judgedBy, text);
    }
    if (!options.keep) fs::remove_all(own.tempFolder, ignored);
    for (size_t at = 0; at < message.size();) {
      ssize_t put = write(ends[1], message.data() + at, message.size() - at);
      if (put <= 0) break;
      at += static_cast<size_t>(put);
    }
    close(ends[1]);
    std::_Exit(0);
  }
  close(ends[1]);
  running.child = child;
  running.output = ends[0];
  return running;
}

// Reads what the running worlds tell, until one more of them has ended: its
// pipe closed (it told all), or it ran past its time limit with nothing left
// to read. The worlds run side by side: one that takes long holds up no other.
void AwaitAnyWorld(std::deque<RunningWorld>& worlds) {
  for (;;) {
    std::vector<pollfd> ready;
    std::vector<RunningWorld*> of;
    auto now = std::chrono::steady_clock::now();
    int64_t wait = 60000;
    for (RunningWorld& world : worlds) {
      if (world.ended) continue;
      if (world.output < 0) {  // it never started
        world.ended = true;
        return;
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(world.deadline - now).count();
      wait = std::clamp<int64_t>(left, 0, wait);
      ready.push_back({world.output, POLLIN, 0});
      of.push_back(&world);
    }
    if (ready.empty()) return;
    int polled = poll(ready.data(), ready.size(), static_cast<int>(wait));
    if (polled < 0 && errno == EINTR) continue;
    bool one = false;
    char buffer[4096];
    now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < ready.size(); ++i) {
      RunningWorld& world = *of[i];
      if (polled < 0) {  // cannot wait: what was told is all there is
        world.ended = one = true;
      } else if (ready[i].revents != 0) {
        ssize_t got = read(world.output, buffer, sizeof buffer);
        if (got > 0) {
          world.message.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
          world.ended = one = true;
        }
      } else if (now >= world.deadline) {
        world.ended = world.overran = one = true;
      }
    }
    if (one) return;
  }
}

// What became of a world that has ended, from what it told.
WorldResult Conclude(const SwarmOptions& options, RunningWorld& running) {
  WorldResult result;
  if (running.child < 0) {
    result.error = "cannot start a process for the world";
    return result;
  }
  const std::string& message = running.message;
  const bool overran = running.overran;
  if (overran) kill(running.child, SIGKILL);
  close(running.output);
  int status = 0;
  while (waitpid(running.child, &status, 0) < 0 && errno == EINTR) {
  }
  if (overran) {
    result.failed = true;
    result.ended = false;
    result.text = Report(
        options, running.plan,
        {{&kWorldTime, fmt::format("the world ran past its time limit of {:.1f} s of wall time and "
                                   "was stopped",
                                   running.limit)}});
    return result;
  }
  if (message.empty()) {
    std::string how = WIFSIGNALED(status)
                          ? fmt::format("the world's process ended by signal {} ({})",
                                        WTERMSIG(status), strsignal(WTERMSIG(status)))
                          : fmt::format("the world's process ended with status {} and no word",
                                        WEXITSTATUS(status));
    static const Invariant crashed = {"script-runs", Invariants().front().protects, nullptr};
    result.failed = true;
    result.ended = false;
    result.text = Report(options, running.plan, {{&crashed, how}});
    return result;
  }
  if (message[0] == 'E') {
    result.error = message.substr(1);
    return result;
  }
  result.failed = message[0] == 'F';
  size_t end = message.find('\n');
  size_t flags = message.find(' ');
  result.gameSeconds = std::stod(message.substr(1, flags - 1));
  if (flags + 3 < end) {
    result.createdHorse = message[flags + 1] == '1';
    result.tookEdit = message[flags + 2] == '1';
    result.judgedByModel = message[flags + 3] == '1';
  }
  for (size_t at = flags + 5; at < end; ++at) result.judgedBy.push_back(message[at] == '1');
  result.text = message.substr(end + 1);
  return result;
}

}  // namespace

double WorldSecondsFor(uint64_t ticks) {
  return 120.0 + static_cast<double>(ticks) / 5000.0;
}

std::string SwarmJson(const SwarmOptions& options, const SwarmResult& result) {
  auto share = [&result](uint64_t n) {
    return result.worlds > 0 ? static_cast<double>(n) / static_cast<double>(result.worlds) : 0.0;
  };
  nlohmann::json json = {
      {"seed", options.seed},
      {"worlds", result.worlds},
      {"failures", result.failures},
      {"wallSeconds", result.wallSeconds},
      {"gameHours", result.gameSeconds / 3600.0},
      {"worldsPerSecond",
       result.wallSeconds > 0 ? static_cast<double>(result.worlds) / result.wallSeconds : 0.0},
      {"shares",
       {{"createdHorse", share(result.createdHorse)},
        {"tookEdit", share(result.tookEdit)},
        {"judgedByModel", share(result.judgedByModel)}}},
  };
  nlohmann::json& byInvariant = json["shares"]["judgedByInvariant"] = nlohmann::json::object();
  const std::vector<Invariant>& invariants = Invariants();
  for (size_t i = 0; i < invariants.size(); ++i)
    byInvariant[invariants[i].name] = share(i < result.judgedBy.size() ? result.judgedBy[i] : 0);
  return json.dump(2) + "\n";
}

std::string LowestJudgedShares(const SwarmResult& result) {
  constexpr size_t kShown = 3;
  const std::vector<Invariant>& invariants = Invariants();
  std::vector<std::pair<uint64_t, size_t>> judged;  // worlds judged, invariant
  for (size_t i = 0; i < invariants.size(); ++i)
    judged.emplace_back(i < result.judgedBy.size() ? result.judgedBy[i] : 0, i);
  std::stable_sort(judged.begin(), judged.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = "judged by each invariant: lowest";
  for (size_t k = 0; k < std::min(kShown, judged.size()); ++k) {
    double share = result.worlds > 0 ? 100.0 * static_cast<double>(judged[k].first) /
                                           static_cast<double>(result.worlds)
                                     : 0.0;
    text +=
        fmt::format("{} {} {:.0f}%", k == 0 ? "" : ",", invariants[judged[k].second].name, share);
  }
  return text;
}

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
  SwarmResult swarm;
  SwarmFolders folders(options.keep);
  if (!folders.Made()) {
    std::fprintf(stderr, "cannot make the swarm's temporary folder\n");
    return swarm;
  }
  CheckerProcess checker(options.checkerPath, folders.Scratch());
  std::string problem = checker.Problem();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return swarm;
  }
  if (options.keep) folders.KeepTemp();
  // One checker kept running for each world run at once; without them (a
  // checker that has no --batch) each world runs the program for each question.
  const uint64_t jobs = std::max<uint64_t>(1, options.jobs);
  std::vector<std::unique_ptr<CheckerBatch>> batches;
  for (uint64_t slot = 0; slot < jobs; ++slot) {
    auto batch = std::make_unique<CheckerBatch>(options.checkerPath);
    std::optional<CheckerVerdict> version;
    if (batch->Start()) version = batch->Ask("--version");
    if (!version || version->status != 0 || version->out.find("Tamberlo check") != 0) {
      batches.clear();
      break;
    }
    batches.push_back(std::move(batch));
  }
  std::vector<size_t> freeSlots;
  for (uint64_t slot = jobs; slot > 0; --slot) freeSlots.push_back(slot - 1);
  // Made once, before the worlds' processes fork: the game's models, and the
  // plugin's module as it loads (each world starts from that image).
  ModelCatalog::OfTheGame();
  PluginModule::Preload(options.modulePath);
  swarm.ran = true;
  swarm.judgedBy.assign(Invariants().size(), 0);
  WorldRunOptions run{options.modulePath, folders.Temp(), options.keep, {}, {}};
  uint64_t first = options.onlyWorld.value_or(0);
  uint64_t count = options.onlyWorld ? 1 : options.worlds;
  double gameSeconds = 0.0;
  auto start = std::chrono::steady_clock::now();
  auto rate = [&start](uint64_t done) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return wall > 0 ? static_cast<double>(done) / wall : 0.0;
  };
  // Up to `jobs` worlds run at once; their results are told in world order.
  std::deque<RunningWorld> running;
  uint64_t next = 0;
  auto interrupted = [&options] { return options.interrupt != nullptr && *options.interrupt != 0; };
  // Each world that ends is concluded at once and its slot given to the
  // next; the worlds are told in their order.
  auto concludeEnded = [&] {
    for (RunningWorld& world : running) {
      if (!world.ended || world.result) continue;
      world.result = Conclude(options, world);
      freeSlots.push_back(world.slot);
      // A world stopped while it asked its checker leaves it out of turn.
      if (!world.result->ended && !batches.empty()) batches[world.slot]->Start();
    }
  };
  while (next < count || !running.empty()) {
    while (next < count && !freeSlots.empty() && !interrupted()) {
      size_t slot = freeSlots.back();
      freeSlots.pop_back();
      CheckerBatch* batch = batches.empty() ? nullptr : batches[slot].get();
      if (batch != nullptr && !batch->Running() && !batch->Start()) batch = nullptr;
      running.push_back(StartWorld(options, DrawWorld(options.seed, first + next++), run,
                                   folders.Scratch(), batch));
      running.back().slot = slot;
    }
    if (running.empty()) break;
    AwaitAnyWorld(running);
    concludeEnded();
    for (; !running.empty() && running.front().result; running.pop_front()) {
      const RunningWorld& world = running.front();
      const WorldResult& result = *world.result;
      if (interrupted()) continue;  // the worlds still running end too
      ++swarm.worlds;
      if (!result.error.empty()) {
        std::fprintf(stderr, "world %llu could not run: %s\n",
                     static_cast<unsigned long long>(world.plan.index), result.error.c_str());
        swarm.ran = false;
        while (std::any_of(running.begin(), running.end(),
                           [](const RunningWorld& w) { return !w.ended; }))
          AwaitAnyWorld(running);
        concludeEnded();
        return swarm;
      }
      gameSeconds += result.gameSeconds;
      swarm.createdHorse += result.createdHorse;
      swarm.tookEdit += result.tookEdit;
      swarm.judgedByModel += result.judgedByModel;
      for (size_t i = 0; i < result.judgedBy.size() && i < swarm.judgedBy.size(); ++i)
        swarm.judgedBy[i] += result.judgedBy[i];
      if (result.failed) {
        ++swarm.failures;
        if (progress != nullptr) std::fputs("\n", progress);
      }
      std::fputs(result.text.c_str(), out);
      std::fflush(out);
      if (progress != nullptr) {
        std::fprintf(progress, "\rworlds %llu/%llu, failures %llu, %.1f worlds/s",
                     static_cast<unsigned long long>(swarm.worlds),
                     static_cast<unsigned long long>(count),
                     static_cast<unsigned long long>(swarm.failures), rate(swarm.worlds));
        std::fflush(progress);
      }
    }
  }
  if (progress != nullptr) std::fputs("\n", progress);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  swarm.wallSeconds = wall;
  swarm.gameSeconds = gameSeconds;
  auto share = [&swarm](uint64_t n) {
    return swarm.worlds > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(swarm.worlds)
                            : 0.0;
  };
  std::fprintf(out,
               "swarm of seed %llu: %llu worlds, %llu failures; %.1f worlds/s, %.2f game-hours/s "
               "(%.1f game-hours in %.1f s); created a horse %.0f%%, took an edit %.0f%%, judged "
               "by the model %.0f%%; %s\n",
               static_cast<unsigned long long>(options.seed),
               static_cast<unsigned long long>(swarm.worlds),
               static_cast<unsigned long long>(swarm.failures), rate(swarm.worlds),
               wall > 0 ? gameSeconds / 3600.0 / wall : 0.0, gameSeconds / 3600.0, wall,
               share(swarm.createdHorse), share(swarm.tookEdit), share(swarm.judgedByModel),
               LowestJudgedShares(swarm).c_str());
  return swarm;
}

}  // namespace tamberlo::sim
