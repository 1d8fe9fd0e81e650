// tamberlo-sim: runs the plugin module in the simulated world for a stretch of
// game time and prints what its main job did.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "common/visible_text.h"
#include "core/version.h"
#include "sim/run/figures.h"
#include "sim/run/key_presses.h"
#include "sim/run/option_checks.h"
#include "sim/run/progress_bar.h"
#include "sim/run/settings_edits.h"
#include "sim/run/simulation.h"
#include "sim/run/svg_map.h"
#include "sim/swarm/swarm.h"
#include "sim/swarm/wine_swarm.h"
#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_trace.h"

namespace {

using namespace tamberlo::sim;
namespace fs = std::filesystem;

// Exit statuses, as --help and the README give them.
constexpr int kRan = 0;
// Also the status of a run that went well but whose SVG or JSON could not be written; it then
// replaces 0 or 3.
constexpr int kCouldNotRun = 1;
constexpr int kBadCommandLine = 2;
constexpr int kPluginStopped = 3;
constexpr int kInvariantBroken = 4;

// Shown as the footer of --help. It repeats the constants above by hand, so a status added or
// renumbered there has to be changed here as well.
constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0  the run ended with the plugin's script still running\n"
    "  1  the simulator could not run or write its output (the reason is printed)\n"
    "  2  the command line was refused: an unknown option, a bad value, or --settings\n"
    "     that would replace a different Horses.dat in --game-dir without --force\n"
    "  3  the plugin stopped: its script ended, at start-up when it rejects its settings\n"
    "     (the summary says why)\n"
    "  4  --swarm or --swarm-world: a world broke an invariant or ran past its time limit\n"
    "     (each failure is printed with the command that replays it; the last line counts\n"
    "     them)";

// The signal (SIGINT, SIGTERM, SIGHUP) that asks the run to end, or 0.
volatile std::sig_atomic_t interruptSignal = 0;

// Only stores the number, as little else is allowed in a signal handler. The runs get a pointer to
// the variable, and main looks at it after they return, so the clean-up happens in ordinary code.
extern "C" void OnInterrupt(int signal) {
  interruptSignal = signal;
}

// Ends the process as the signal would have, once the temporary game folder
// is gone: the shell sees the usual status (130 for Ctrl-C, 143 for SIGTERM,
// 129 for SIGHUP).
[[noreturn]] void EndBySignal(int signal) {
  // The default action of the signal ends the process without flushing stdio, so buffered output
  // would be lost.
  std::fflush(stdout);
  // With OnInterrupt still in place, raise would just store the number again and return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  // Reached only if the raised signal did not end the process. The sum gives the status a shell
  // reports for it: SIGINT is 2, hence 130.
  std::_Exit(128 + signal);
}

// Writes the whole text, NUL bytes and all.
void Print(const std::string& text, FILE* to) {
  std::fwrite(text.data(), 1, text.size(), to);
}

// A validator that runs one of the option checks on the text given.
CLI::Validator Checked(std::function<std::string(const std::string&)> check) {
  // CLI11 takes an empty string from a validator as a pass and any other text as the reason for
  // refusal. The empty second argument is the validator's description.
  return CLI::Validator([check](std::string& text) { return check(text); }, "");
}

// Settles what Tamberlo/Horses.dat the run is to use: an existing one in the
// user's game folder is never replaced unless asked. Empty on success, else
// the exit status with the message printed.
std::optional<int> ChooseSettings(const std::string& gameDir, const std::string& settingsPath,
                                  bool settingsGiven, bool force, SimulationOptions& options) {
  // Read before the game folder is looked at, so an unreadable settings file fails the run even
  // where the folder's own Horses.dat would be used.
  std::optional<std::string> settings = ReadFileBytes(settingsPath);
  if (!settings) {
    std::fprintf(stderr, "cannot read the settings file %s\n", settingsPath.c_str());
    return kCouldNotRun;
  }
  options.settings = settings;
  if (gameDir.empty()) return std::nullopt;
  fs::path existing = fs::path(gameDir) / "Tamberlo" / "Horses.dat";
  std::error_code error;
  // The overload with an error code reports a missing file through the status instead of throwing;
  // a new game folder, or one without Horses.dat, thus leaves by the next line with the settings
  // to be copied.
  fs::file_status status = fs::status(existing, error);
  if (!fs::exists(status)) return std::nullopt;
  // A directory of that name, or a file that cannot be read, leaves this empty and is refused
  // below rather than replaced.
  std::optional<std::string> there =
      fs::is_regular_file(status) ? ReadFileBytes(existing) : std::nullopt;
  if (!there) {
    std::fprintf(stderr, "cannot use %s as the game folder: %s is not a readable file\n",
                 gameDir.c_str(), existing.c_str());
    return kCouldNotRun;
  }
  // Without --settings on the command line the path is just the default, so the file already there
  // wins even when it differs. Equal bytes need no copy either.
  if (!settingsGiven || *there == *settings) {
    options.settings.reset();  // the plugin reads the file that is there
  } else if (!force) {
    std::fprintf(stderr,
                 "%s already holds its own settings, different from %s; run without --settings "
                 "to use them, or add --force to replace them\n",
                 existing.c_str(), settingsPath.c_str());
    // With --force neither branch is taken: `options.settings` keeps the bytes read above, and
    // they replace the file.
    return kBadCommandLine;
  }
  return std::nullopt;
}

std::string SvgTitle(const RunFigures& f, double minutes) {
  std::string run = fmt::format("Tamberlo, {:g} game-minutes, seed {}", minutes, f.seed);
  // A stopped plugin's map says so in place of the spawn frequency and the count of horses, which
  // could be taken for the result of a full run.
  if (f.pluginStopped) return run + ": THE PLUGIN STOPPED, its script ended";
  return fmt::format("{}, spawn_frequency {}: {}", run, SpawnFrequencyText(f),
                     Counted(f.horsesCreated, "extra horse", "extra horses"));
}

}  // namespace

// Parses the options, then takes the first mode that fits: the trace of one world, a swarm under
// Wine, a swarm, or else a single simulation. The first three return from their own blocks, so the
// checks on output paths, edits and keys below them concern the single run alone.
int main(int argc, char** argv) {
  CLI::App app{
      "Runs the Tamberlo plugin module in a simulated game world: the player rides across the map, "
      "the game creates peds near the player (wild horses in herds, domestic and ridden horses, "
      "people, other animals), and the plugin adds horses as its settings say. Prints a summary "
      "of what it did."};
  app.footer(kExitStatuses);
  app.set_version_flag("--version", std::string("tamberlo-sim ") + tamberlo::kVersion,
                       "Print the version, the plugin's, and exit");
  double minutes = 30.0;
  double fps = 60.0;
  uint64_t seed = 1;
  std::string settingsPath = TAMBERLO_SOURCE_DIR "/config/Horses.dat";
  std::string gameDir, svgPath, jsonPath;
  size_t logTail = 0;
  std::vector<std::string> editTexts;
  bool keep = false, force = false;
  app.add_option("--minutes", minutes, "Game time to run, in minutes (above 0, at most 100000)")
      ->capture_default_str()
      ->check(Checked([](const std::string& t) { return CheckDecimal(t, 0, 100000, true); }));
  app.add_option("--fps", fps, "Game ticks per game second, 1 to 1000 (the frame time is 1/fps)")
      ->capture_default_str()
      ->check(Checked([](const std::string& t) { return CheckDecimal(t, 1, 1000); }));
  app.add_option("--seed", seed, "Seed of the world and of the host's random numbers")
      ->capture_default_str()
      ->check(Checked([](const std::string& t) {
        return CheckWhole(t, std::numeric_limits<uint64_t>::max());
      }));
  // The option object is kept because the path always holds a value; only its count tells a given
  // path from the default, which decides whether an existing Horses.dat may stay.
  auto* settingsOption =
      app.add_option("--settings", settingsPath,
                     "Settings file to run on, copied to Tamberlo/Horses.dat in the game folder")
          ->capture_default_str()
          ->check(CLI::ExistingFile);
  app.add_option(
      "--game-dir", gameDir,
      "Game folder to run in, made if missing, kept after the run. A Tamberlo/Horses.dat "
      "already there is used as it is: --settings with a different file is refused "
      "unless --force. Default: a temporary folder, removed at exit");
  app.add_flag("--force", force, "Let --settings replace a different Horses.dat in --game-dir");
  app.add_flag("--keep", keep,
               "Keep the temporary game folder after the run: the plugin's log and settings, and "
               "placeholders of the game's files, so that tamberlo-check --game-dir reviews it "
               "as a game folder");
  app.add_option("--svg", svgPath,
                 "Write a map of the run (player's path, wild horses, extra horses) as SVG");
  app.add_option("--json", jsonPath,
                 "Write the summary's figures as JSON; - writes them to standard output (and "
                 "the summary to standard error). A spawn_frequency that is no finite number "
                 "is the string \"nan\", \"inf\" or \"-inf\". With --swarm: the swarm's worlds, "
                 "failures, rate and the shares of worlds that created a horse, took an edit, "
                 "were judged by the model and were judged by each invariant");
  app.add_option("--log-tail", logTail,
                 "Print the last N lines of the plugin's log after the summary (0 to 100000)")
      ->capture_default_str()
      ->check(Checked([](const std::string& t) { return CheckWhole(t, 100000); }));
  // The check reads `minutes` by reference while the command line is parsed. CLI11 handles options
  // in the order they were added, not the order typed, so --minutes must stay registered before
  // this one for the bound to be the run's real length.
  app.add_option("--edit", editTexts,
                 "MINUTES:FILE: replace the game's Horses.dat with FILE at that game time, "
                 "above 0 and before the run's end, as a player saves an edit while the game "
                 "runs (repeatable). In a --game-dir that "
                 "holds its own Horses.dat it needs --force: the last edit stays there")
      ->check(Checked([&minutes](const std::string& t) { return CheckEditOption(t, minutes); }));
  std::vector<std::string> keyTexts;
  // Leans on --minutes being registered earlier, as --edit does.
  app.add_option("--key", keyTexts,
                 "MINUTES:NAME: press and release the key NAME at that game time, from 0 and "
                 "before the run's end, as the player does while the game runs (repeatable). "
                 "NAME as toggle_key names a key: F1-F12, A-Z, 0-9, NumPad0-NumPad9, Insert, "
                 "Delete, Home, End, PageUp, PageDown, Pause, ScrollLock")
      ->check(Checked([&minutes](const std::string& t) { return CheckKeyOption(t, minutes); }));
  uint64_t swarm = 0;
  std::string swarmWorld;
  std::string checkerPath = TAMBERLO_CHECKER_PATH;
  auto* swarmOption =
      app.add_option("--swarm", swarm,
                     "Run N simulated worlds one after another, each drawn from --seed and its "
                     "number (settings, frame rate, ride, length, faults, edits of Horses.dat), "
                     "and hold each against the invariants (1 to 10000000)")
          ->check(Checked([](const std::string& t) {
            // CheckWhole comes first, and stoull runs only when it found no problem, so text that
            // is no number does not reach stoull. Zero passes CheckWhole and is refused here.
            std::string problem = CheckWhole(t, 10000000);
            return problem.empty() && std::stoull(t) == 0 ? "at least 1 world" : problem;
          }));
  auto* worldOption =
      app.add_option("--swarm-world", swarmWorld,
                     "SEED:WORLD: run that one world of a swarm alone (a failure's replay)")
          ->check(Checked(CheckSwarmWorld))
          ->excludes(swarmOption);
  app.add_option("--checker", checkerPath, "The checker program the swarm runs")
      ->capture_default_str();
  // hardware_concurrency may return 0 when the number is not known; the maximum keeps at least one
  // job.
  uint64_t jobs = std::max(1U, std::thread::hardware_concurrency());
  app.add_option("--jobs", jobs, "Worlds of a swarm run at once (1 to 64; default: the cores)")
      ->check(Checked([](const std::string& t) {
        std::string problem = CheckWhole(t, 64);
        return problem.empty() && std::stoull(t) == 0 ? "at least 1" : problem;
      }));
  std::string wineRunner;
  auto* wineOption =
      app.add_option("--wine", wineRunner,
                     "RUNNER: with --swarm or --swarm-world, run each world by the Windows DLL "
                     "too, under Wine through RUNNER (tamberlo_wine_runner.exe, beside "
                     "Tamberlo.asi), and compare the two builds world by world");
  std::string tracePath;
  // CLI11 itself refuses --trace without --swarm-world or together with --wine, so the block that
  // writes the trace can count on a world being given.
  auto* traceOption =
      app.add_option("--trace", tracePath,
                     "FILE: with --swarm-world, write the Linux module's trace of that world "
                     "(its native calls, log, notifications and settings taken), as --wine "
                     "compares it with the DLL's")
          ->needs(worldOption)
          ->excludes(wineOption);
  unsigned wineTimeout = 300;
  app.add_option("--wine-timeout", wineTimeout,
                 "Seconds each Wine process may run before it is killed and its world fails")
      ->capture_default_str()
      ->needs(wineOption);
  // Zero means that no limit was given: the option accepts only values above 0, so it cannot be
  // typed.
  double worldSeconds = 0.0;
  app.add_option("--world-seconds", worldSeconds,
                 "A swarm world's time limit in seconds of wall time, above 0 to 86400 (default: "
                 "120 plus 1 per 5,000 of the world's ticks); a world past it is stopped and fails")
      ->check(Checked([](const std::string& t) { return CheckDecimal(t, 0, 86400, true); }));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also leaves by this exception for --help and --version; exit prints the text and
    // returns 0 for those, and nonzero for real errors.
    return app.exit(error) == 0 ? kRan : kBadCommandLine;
  }

  if (traceOption->count() > 0) {
    // CheckSwarmWorld has already vetted the text, so the colon is not looked for in doubt. "7:42"
    // is world 42 of seed 7; --seed plays no part.
    size_t colon = swarmWorld.find(':');
    WorldPlan plan = DrawWorld(std::stoull(swarmWorld.substr(0, colon)),
                               std::stoull(swarmWorld.substr(colon + 1)));
    WorldRunOptions run;
    run.modulePath = TAMBERLO_MODULE_PATH;
    run.keep = keep;
    std::ofstream out(tracePath, std::ios::binary | std::ios::trunc);
    std::string error;
    // Evaluated left to right: a file that did not open stops the world from running, and the last
    // flush brings out a write that failed late, such as on a full disk. `error` stays empty when
    // the file is at fault, and the message then names the path alone.
    if (!out || !WriteWorldTrace(plan, run, "\n", out, error) || !out.flush()) {
      std::fprintf(stderr, "cannot write the trace %s%s\n", tracePath.c_str(),
                   error.empty() ? "" : (": " + error).c_str());
      return kCouldNotRun;
    }
    return kRan;
  }
  if (wineOption->count() > 0 && (swarmOption->count() > 0 || worldOption->count() > 0)) {
    WineSwarmOptions wine;
    wine.worlds = swarm;
    wine.seed = seed;
    // The seed inside SEED:WORLD replaces --seed here, so a failure replays the same world
    // whatever else is on the command line. `worlds` is 0 in this case, as --swarm and
    // --swarm-world exclude each other.
    if (worldOption->count() > 0) {
      size_t colon = swarmWorld.find(':');
      wine.seed = std::stoull(swarmWorld.substr(0, colon));
      wine.onlyWorld = std::stoull(swarmWorld.substr(colon + 1));
    }
    wine.keep = keep;
    wine.modulePath = TAMBERLO_MODULE_PATH;
    wine.runner = wineRunner;
    wine.wine = FindWine();
    wine.timeoutSeconds = wineTimeout;
    wine.program = argv[0];
    wine.interrupt = &interruptSignal;
    // Settled before the signal handlers go in and before any world starts.
    if (wine.wine.empty()) {
      std::fprintf(stderr, "wine64 is not installed\n");
      return kCouldNotRun;
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // The second stream is passed only when standard error is a terminal, so a redirected one gets
    // a null pointer instead.
    SwarmResult result = RunWineSwarm(wine, stdout, isatty(fileno(stderr)) ? stderr : nullptr);
    // Comes before the look at `ran`, so that an interrupted swarm ends with the signal's status
    // and not as one that failed to run.
    if (interruptSignal != 0) EndBySignal(interruptSignal);
    if (!result.ran) return kCouldNotRun;
    return result.failures == 0 ? kRan : kInvariantBroken;
  }
  if (swarmOption->count() > 0 || worldOption->count() > 0) {
    SwarmOptions swarmOptions;
    swarmOptions.worlds = swarm;
    swarmOptions.seed = seed;
    // Same split as for Wine: the world's own seed takes the place of --seed.
    if (worldOption->count() > 0) {
      size_t colon = swarmWorld.find(':');
      swarmOptions.seed = std::stoull(swarmWorld.substr(0, colon));
      swarmOptions.onlyWorld = std::stoull(swarmWorld.substr(colon + 1));
    }
    swarmOptions.keep = keep;
    swarmOptions.jobs = jobs;
    swarmOptions.worldSeconds = worldSeconds;
    swarmOptions.modulePath = TAMBERLO_MODULE_PATH;
    swarmOptions.checkerPath = checkerPath;
    swarmOptions.program = argv[0];
    swarmOptions.interrupt = &interruptSignal;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    SwarmResult result = RunSwarm(swarmOptions, stdout, isatty(fileno(stderr)) ? stderr : nullptr);
    // An interrupted swarm ends here, before its JSON is written, so a JSON file written by this
    // block belongs to a swarm that was not interrupted.
    if (interruptSignal != 0) EndBySignal(interruptSignal);
    if (!result.ran) return kCouldNotRun;
    if (!jsonPath.empty()) {
      std::string json = SwarmJson(swarmOptions, result);
      if (jsonPath == "-") {
        std::fputs(json.c_str(), stdout);
      } else if (!(std::ofstream(jsonPath, std::ios::binary) << json)) {
        std::fprintf(stderr, "cannot write %s\n", jsonPath.c_str());
        return kCouldNotRun;
      }
    }
    return result.failures == 0 ? kRan : kInvariantBroken;
  }

  SimulationOptions options;
  // An empty result means go on, with `options.settings` either set to the bytes to copy or left
  // empty to use the file in the folder.
  if (auto refused =
          ChooseSettings(gameDir, settingsPath, settingsOption->count() > 0, force, options)) {
    return *refused;
  }
  // Output paths are the user's, relative to where the tool was started.
  bool jsonToStdout = jsonPath == "-";
  // Both paths are tried before the simulation starts, so a mistyped folder is told at once and
  // not after a long run.
  for (std::string* path : {&svgPath, &jsonPath}) {
    // Only --json gives "-" a meaning; for --svg it is an ordinary file name.
    if (path->empty() || (path == &jsonPath && jsonToStdout)) continue;
    *path = fs::absolute(*path).string();
    std::string problem = CheckWritable(*path);
    if (!problem.empty()) {
      std::fprintf(stderr, "cannot write %s: %s\n", path->c_str(), problem.c_str());
      return kCouldNotRun;
    }
  }
  std::error_code noFile;
  // Asks for --force only where a Horses.dat already exists. In a temporary or new game folder
  // there is nothing of the user's to lose. The error code is there to keep `exists` from
  // throwing; its value is not read.
  if (!editTexts.empty() && !gameDir.empty() && !force &&
      fs::exists(fs::path(gameDir) / "Tamberlo" / "Horses.dat", noFile)) {
    std::fprintf(stderr,
                 "--edit would replace the Horses.dat of %s for good; add --force to let it\n",
                 gameDir.c_str());
    return kBadCommandLine;
  }
  for (const std::string& text : editTexts) {
    SettingsEdit edit;
    if (!ReadEditOption(text, edit)) {
      std::fprintf(stderr, "cannot read the edit's file %s\n", edit.file.c_str());
      return kCouldNotRun;
    }
    options.edits.push_back(std::move(edit));
  }
  // Puts the edits in order of time, whatever their order on the command line. Being stable, it
  // keeps edits of the same minute as typed: 5:a, 2:b, 5:c becomes 2:b, 5:a, 5:c.
  std::stable_sort(
      options.edits.begin(), options.edits.end(),
      [](const SettingsEdit& a, const SettingsEdit& b) { return a.minutes < b.minutes; });
  for (const std::string& text : keyTexts) options.keys.push_back(ReadKeyOption(text));
  // Stable for the same reason: keys given for one moment keep the order they were typed in.
  std::stable_sort(options.keys.begin(), options.keys.end(),
                   [](const KeyPress& a, const KeyPress& b) { return a.minutes < b.minutes; });
  options.minutes = minutes;
  options.game.fps = fps;
  options.game.seed = seed;
  // Left unset without --game-dir, which is what makes the run use a temporary folder.
  if (!gameDir.empty()) options.gameDir = gameDir;
  options.keepGameDir = keep;
  options.modulePath = TAMBERLO_MODULE_PATH;
  options.interrupt = &interruptSignal;
  // Ctrl-C, SIGTERM or a closed terminal (SIGHUP) end the run early; the
  // game folder goes as at any end. A run under nohup, which starts with
  // SIGHUP ignored, outlives its terminal.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // std::signal returns the handler that was there before, so the only way to learn that SIGHUP
  // was ignored is to install ours and then put the old state back.
  if (std::signal(SIGHUP, OnInterrupt) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);

  // On the heap so that it can be destroyed at a chosen moment: raising a signal runs no
  // destructors, and the temporary folder goes with this object.
  auto simulation = std::make_unique<Simulation>(options);
  auto start = std::chrono::steady_clock::now();
  bool ran;
  {
    // The inner scope ends the bar's life before anything is printed below.
    ProgressBar bar;
    ran = simulation->Run([&bar](uint64_t done, uint64_t total) { bar.Update(done, total); });
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Looked at before `ran`, so an interruption is told as such whatever Run returned.
  if (interruptSignal != 0) {
    // Has to be worked out before the reset, as both the answer and the path come from the
    // simulation.
    std::string kept =
        simulation->GameDirKept() ? "kept: " + simulation->GamePath().string() : "removed";
    simulation.reset();
    std::fprintf(stderr, "interrupted: the run ended early; the game folder is %s\n", kept.c_str());
    EndBySignal(interruptSignal);
  }
  if (!ran) {
    std::fprintf(stderr, "%s\n", simulation->Error().c_str());
    return kCouldNotRun;
  }

  RunFigures figures = FiguresOf(*simulation, wall);
  // With the JSON on standard output, the summary goes to standard error.
  FILE* summary = jsonToStdout ? stderr : stdout;
  Print(SummaryTable(figures), summary);
  if (logTail > 0) {
    Print("--- last lines of the log ---\n", summary);
    std::string tail = simulation->LogTail(logTail);
    for (size_t start = 0; start < tail.size();) {
      size_t end = tail.find('\n', start);
      Print(
          tamberlo::common::VisibleText(tail.substr(start, end - start), std::string::npos) + "\n",
          summary);
      start = end + 1;
    }
  }
  // Brings the summary out ahead of any message about a file that could not be written.
  std::fflush(summary);
  int status = figures.pluginStopped ? kPluginStopped : kRan;
  // A failed write is reported and changes the status, but does not end main: if the SVG fails,
  // the JSON is still written. kCouldNotRun also replaces kPluginStopped, so a script reading the
  // status learns of the missing file first.
  auto write = [&status](const std::string& path, const std::string& bytes) {
    std::string problem = WriteFile(path, bytes);
    if (problem.empty()) return;
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), problem.c_str());
    status = kCouldNotRun;
  };
  if (!svgPath.empty())
    write(svgPath,
          SvgMap(simulation->Game(), simulation->GetPopulation(), SvgTitle(figures, minutes)));
  // Built even when it goes to a file, and from the same figures as the summary, so the two agree.
  std::string json = jsonPath.empty() ? "" : FiguresJson(figures).dump(2) + "\n";
  if (jsonToStdout) {
    Print(json, stdout);
    std::fflush(stdout);
  } else if (!jsonPath.empty()) {
    write(jsonPath, json);
  }
  // Catches a signal that arrived after the check above, while the output was being written; that
  // output is complete by now, and the process still ends by the signal.
  int signal = interruptSignal;
  simulation.reset();  // the temporary game folder goes now
  if (signal != 0) EndBySignal(signal);
  return status;
}
