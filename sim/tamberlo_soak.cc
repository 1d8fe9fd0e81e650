// tamberlo-soak: runs the plugin module in the simulated world for millions of
// ticks, with many wild horses and a spawn chance of 1, and prints at fixed
// tick counts the passes it ran and the process's memory. Exits 1 when the
// plugin stopped running a pass in every tick after start-up.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "sim/run/simulation.h"
#include "sim/run/soak.h"

// Fills a SoakOptions from the command line and the settings file, then hands it to RunSoak with a
// callback that receives a SoakPoint for each report. The callback prints one table row and folds
// the point's checks into the local `sound`, which decides the closing line and the exit code once
// the run is over. Exit code 2 is kept for a run that could not be done: unreadable settings or a
// false return from RunSoak.
int main(int argc, char** argv) {
  using namespace tamberlo::sim;
  CLI::App app{
      "Soak run of the Tamberlo plugin module in the simulated world: many wild horses, "
      "spawn_frequency 1, no history kept by the world. Prints, every --report-every ticks, the "
      "passes the plugin ran and the process's peak resident memory."};
  SoakOptions options;
  std::string settingsPath = TAMBERLO_SOURCE_DIR "/config/Horses.dat";
  app.add_option("--ticks", options.ticks, "Game ticks to run")->capture_default_str();
  app.add_option("--report-every", options.reportEvery, "Ticks between two reports")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--wild-herds", options.wildHerdsPerSecond,
                 "Wild herds (one to five horses) the game creates per game second")
      ->capture_default_str();
  // Keeps a tick between 1 ms of game time (1000 fps) and a full second (1 fps).
  app.add_option("--fps", options.fps, "Game ticks per game second")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1000.0));
  app.add_option("--seed", options.seed, "Seed of the world")->capture_default_str();
  app.add_option("--settings", settingsPath,
                 "Settings file (its horse_models are used; spawn_frequency becomes 1)")
      ->capture_default_str()
      ->check(CLI::ExistingFile);
  // The macro returns from main itself on a bad argument and also after --help, so nothing below
  // runs then.
  CLI11_PARSE(app, argc, argv);

  auto settings = ReadFileBytes(settingsPath);
  // ExistingFile tests only a path given on the command line, so the built-in default can still
  // fail here.
  if (!settings) {
    std::fprintf(stderr, "cannot read the settings file %s\n", settingsPath.c_str());
    return 2;
  }
  options.settings = *settings;
  options.modulePath = TAMBERLO_MODULE_PATH;

  std::printf("%12s %12s %12s %12s %12s %12s %14s %12s\n", "ticks", "passes", "waits",
              "wild horses", "extra horses", "log bytes", "peak RSS (kB)", "heap bytes");
  bool sound = true;
  auto start = std::chrono::steady_clock::now();
  std::string error;
  bool ran = RunSoak(
      options,
      [&sound](const SoakPoint& p) {
        std::printf("%12llu %12llu %12llu %12llu %12llu %12llu %14llu %12llu\n",
                    static_cast<unsigned long long>(p.ticks),
                    static_cast<unsigned long long>(p.passes),
                    static_cast<unsigned long long>(p.waits),
                    static_cast<unsigned long long>(p.wildHorseEvents),
                    static_cast<unsigned long long>(p.horsesCreated),
                    static_cast<unsigned long long>(p.logBytes),
                    static_cast<unsigned long long>(p.peakRssKb),
                    static_cast<unsigned long long>(p.heapBytes));
        // Shows each row at once even when the output is piped, and keeps the rows already printed
        // if the run dies later.
        std::fflush(stdout);
        // Once false, this stays false, so a good later point cannot hide a bad one. With two
        // start-up ticks, a point at 1000 ticks needs 998 passes and 1000 waits.
        sound =
            sound && p.scriptRunning && p.passes + kStartupTicks == p.ticks && p.waits == p.ticks;
      },
      &error);
  if (!ran) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %s; %.1f s wall\n", sound ? "sound" : "FAULT",
              sound ? "one pass in every tick after the two of start-up, the script still running"
                    : "passes, waits or the script's state do not match the ticks",
              wall);
  return sound ? 0 : 1;
}
