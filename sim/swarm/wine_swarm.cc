/*
 * Runs each drawn world twice, in a forked child that drives the Linux module and in a Wine
 * process that drives the DLL, and compares the two trace files they leave. Each world has its own
 * folder under one temporary base, and everything the processes hand back goes through files there
 * and their exit statuses. Both processes are started before either is waited for, so they run
 * side by side, while the worlds themselves go one after another. A difference is counted and the
 * loop goes on; a failed Linux run ends the swarm.
 */
#include "sim/swarm/wine_swarm.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_trace.h"

extern char** environ;

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;

// A path as a Windows program under Wine names it: Wine's drive Z: is the
// root of the Linux file system.
std::string WinePath(const fs::path& path) {
  // The path is made absolute first, as the drive letter stands for the root: /tmp/w/windows.trace
  // becomes Z:\tmp\w\windows.trace.
  std::string text = "Z:" + fs::absolute(path).string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

std::string Quoted(const std::string& text) {
  if (text.find_first_of(" '\"\\$") == std::string::npos) return text;
  std::string out = "'";
  // A single quote can't stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file that can't be opened gives an empty string, which RunBoth takes as nothing to add to its
// message.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The Linux module's trace of the world, written by a process of its own
// (the module's state ends with it); its pid, or -1.
pid_t StartLinuxTrace(const WineSwarmOptions& options, const WorldPlan& plan,
                      const fs::path& folder) {
  // Text still in the stdio buffers would be copied into the child by the fork and could be
  // written twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child != 0) return child;
  fs::path temp = folder / "linux-tmp";
  std::error_code ignored;
  fs::create_directory(temp, ignored);
  // Set after the fork, so only this child sees it; the parent and the Wine process keep their own
  // TMPDIR.
  setenv("TMPDIR", temp.c_str(), 1);
  WorldRunOptions run;
  run.modulePath = options.modulePath;
  run.tempFolder = temp.string();
  run.keep = options.keep;
  std::ofstream out(folder / "linux.trace", std::ios::binary);
  std::string error;
  bool ran = WriteWorldTrace(plan, run, "\n", out, error);
  // Closed by hand because _Exit runs no destructors, and before `out` is tested below: a write
  // that fails only when the last bytes are flushed then still gives status 1.
  out.close();
  if (!ran) std::ofstream(folder / "linux.error") << error;
  // Leaves without the exit handlers and static destructors that the child inherited from the
  // parent.
  std::_Exit(ran && out ? 0 : 1);
}

// The DLL's trace of the world: the Windows runner under Wine, under the time
// limit, its output kept in wine.out; its pid, or -1.
pid_t StartWineTrace(const WineSwarmOptions& options, const WorldPlan& plan,
                     const fs::path& folder) {
  // The time limit is left to the timeout program: it ends the run after timeoutSeconds, and with
  // -k kills it 10 seconds later if it is still there. The runner is given the world as
  // seed:index, while the Linux child has the plan itself in its copied memory.
  std::vector<std::string> args = {"timeout",    "-k",
                                   "10",         std::to_string(options.timeoutSeconds),
                                   options.wine, options.runner,
                                   "--world",    fmt::format("{}:{}", plan.swarmSeed, plan.index),
                                   "--trace",    WinePath(folder / "windows.trace")};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn has
  // returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::string output = (folder / "wine.out").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must come after the action that opens wine.out as standard output: the actions run in the
  // order they were added, and this one copies whatever standard output is by then.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = -1;
  // posix_spawnp returns the error number itself, 0 for success.
  int failed = posix_spawnp(&child, "timeout", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

// Gives the exit status as a shell would: a child ended by signal 9 gives 128 + 9 = 137. -1 stands
// for a child that never started or could not be waited for.
int WaitFor(pid_t child) {
  if (child < 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal caught by the parent, such as an interrupt, can break off the wait while the child
    // still runs, so the wait is taken up again.
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// Adds --keep so that the replayed world's folder, with both traces, is still there afterwards.
std::string ReplayBoth(const WineSwarmOptions& options, uint64_t index) {
  return fmt::format("{} --swarm-world {}:{} --wine {} --keep", options.program, options.seed,
                     index, Quoted(options.runner));
}

// At most one of the two is filled, since RunBoth returns at the first trouble it finds.
struct WorldOutcome {
  std::string error;   // the world could not run on either build
  std::string parted;  // where the traces part; empty when they agree
};

WorldOutcome RunBoth(const WineSwarmOptions& options, const WorldPlan& plan,
                     const fs::path& folder) {
  WorldOutcome outcome;
  pid_t linuxChild = StartLinuxTrace(options, plan, folder);
  pid_t windowsChild = StartWineTrace(options, plan, folder);
  int linuxStatus = WaitFor(linuxChild);
  // Both children are waited for before either status is judged, so an early return leaves no
  // process writing into the folder.
  int windowsStatus = WaitFor(windowsChild);
  if (linuxStatus != 0) {
    std::string why = ReadAll(folder / "linux.error");
    outcome.error = fmt::format("the Linux module's run ended with status {}{}", linuxStatus,
                                why.empty() ? "" : ": " + why);
    return outcome;
  }
  std::string said = ReadAll(folder / "wine.out");
  // 124 is timeout's own status for a limit that ran out, 137 that of a run that had to be killed
  // (128 + 9).
  if (windowsStatus == 124 || windowsStatus == 137) {
    outcome.parted = fmt::format("the DLL's run was killed after {} s: the process did not end",
                                 options.timeoutSeconds);
    return outcome;
  }
  if (windowsStatus != 0) {
    outcome.parted = fmt::format("the DLL's runner ended with status {}{}", windowsStatus,
                                 said.empty() ? "" : ":\n    " + said);
    return outcome;
  }
  // Reached only when both runs ended with status 0, so a trace cut short by a failed run isn't
  // compared.
  outcome.parted = CompareTraceFiles((folder / "linux.trace").string(), "Linux",
                                     (folder / "windows.trace").string(), "DLL");
  return outcome;
}

}  // namespace

// The whole PATH is searched for wine64 before wine is tried, so a wine64 in a late folder wins
// over a wine in an early one. Empty entries of PATH are skipped.
std::string FindWine() {
  for (const char* name : {"wine64", "wine"}) {
    const char* path = getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
      fs::path candidate = fs::path(dir) / name;
      if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return access("/usr/lib/wine/wine64", X_OK) == 0 ? "/usr/lib/wine/wine64" : "";
}

SwarmResult RunWineSwarm(const WineSwarmOptions& options, FILE* out, FILE* progress) {
  SwarmResult swarm;
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "tamberlo-wine-swarm-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in `pattern`, which is why the base is taken
  // from it only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "cannot make the swarm's temporary folder\n");
    return swarm;
  }
  const fs::path base = pattern;
  swarm.ran = true;
  // With onlyWorld 7 the loop runs once, with index 7; otherwise the indexes go from 0 to worlds -
  // 1.
  uint64_t first = options.onlyWorld.value_or(0);
  uint64_t count = options.onlyWorld ? 1 : options.worlds;
  auto start = std::chrono::steady_clock::now();
  auto rate = [&start](uint64_t done) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return wall > 0 ? static_cast<double>(done) / wall : 0.0;
  };
  double gameSeconds = 0.0;
  for (uint64_t i = 0; i < count; ++i) {
    if (options.interrupt != nullptr && *options.interrupt != 0) break;
    WorldPlan plan = DrawWorld(options.seed, first + i);
    fs::path folder = base / fmt::format("world-{}", plan.index);
    fs::create_directory(folder, error);
    WorldOutcome outcome = RunBoth(options, plan, folder);
    // Asked again after the run: an interrupt may have cut the children short, and their outcome
    // would then count as a difference or an error. The world is left uncounted.
    if (options.interrupt != nullptr && *options.interrupt != 0) break;
    ++swarm.worlds;
    if (!outcome.error.empty()) {
      std::fprintf(stderr, "world %llu could not run: %s\n",
                   static_cast<unsigned long long>(plan.index), outcome.error.c_str());
      swarm.ran = false;
      break;
    }
    gameSeconds += plan.minutes * 60.0;
    std::string text;
    if (!outcome.parted.empty()) {
      ++swarm.failures;
      // The progress line ends without a newline, so this moves the report off it.
      if (progress != nullptr) std::fputs("\n", progress);
      text = fmt::format(
          "\nWORLD {}: THE DLL AND THE LINUX MODULE PART\n  {}\n  What the world drew:\n{}"
          "  Replay: {}\n  Each build's trace alone: {} --swarm-world {}:{} --trace linux.trace\n"
          "                            {} {} --world {}:{} --trace windows.trace\n",
          plan.index, outcome.parted, DescribePlan(plan), ReplayBoth(options, plan.index),
          options.program, options.seed, plan.index, Quoted(options.wine), Quoted(options.runner),
          options.seed, plan.index);
    }
    if (options.keep) {
      text += fmt::format("world {}: traces (linux.trace, windows.trace) kept in {}\n", plan.index,
                          folder.string());
      std::string said = ReadAll(folder / "wine.out");
      if (!said.empty()) text += said;
    } else {
      // Removed world by world, so that a long swarm doesn't fill the disk with traces.
      fs::remove_all(folder, error);
    }
    std::fputs(text.c_str(), out);
    std::fflush(out);
    if (progress != nullptr) {
      // The carriage return puts each progress line over the one before it.
      std::fprintf(progress, "\rworlds %llu/%llu, differences %llu, %.2f worlds/s",
                   static_cast<unsigned long long>(swarm.worlds),
                   static_cast<unsigned long long>(count),
                   static_cast<unsigned long long>(swarm.failures), rate(swarm.worlds));
      std::fflush(progress);
    }
  }
  if (progress != nullptr) std::fputs("\n", progress);
  // Also takes the folder of a world that an interrupt or an error left behind in the loop.
  if (!options.keep) fs::remove_all(base, error);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Game time over wall time: worlds of 7,200 game-seconds in all, run in 4 s, give 2.0 game-hours
  // and 0.500 game-hours/s. The line is printed after an early end too, with the worlds counted so
  // far.
  std::fprintf(out,
               "swarm of seed %llu on both builds: %llu worlds, %llu differences; %.2f worlds/s, "
               "%.3f game-hours/s (%.1f game-hours in %.1f s)\n",
               static_cast<unsigned long long>(options.seed),
               static_cast<unsigned long long>(swarm.worlds),
               static_cast<unsigned long long>(swarm.failures), rate(swarm.worlds),
               wall > 0 ? gameSeconds / 3600.0 / wall : 0.0, gameSeconds / 3600.0, wall);
  return swarm;
}

}  // namespace tamberlo::sim
