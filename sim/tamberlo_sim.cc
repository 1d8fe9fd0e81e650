// tamberlo-sim: runs the plugin module in the simulated world for a stretch of
// game time and prints what its main job did.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "sim/run/figures.h"
#include "sim/run/progress_bar.h"
#include "sim/run/simulation.h"
#include "sim/run/svg_map.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tamberlo::sim;
  CLI::App app{
      "Runs the Tamberlo plugin module in a simulated game world: the player rides across the map, "
      "the game "
      "creates peds near the player (wild horses in herds, domestic and ridden horses, people, "
      "other animals), "
      "and the plugin adds horses as its settings say. Prints a summary of what it did."};
  double minutes = 30.0;
  double fps = 60.0;
  uint64_t seed = 1;
  std::string settingsPath = TAMBERLO_SOURCE_DIR "/config/Horses.dat";
  std::string gameDir, svgPath, jsonPath;
  size_t logTail = 0;
  app.add_option("--minutes", minutes, "Game time to run, in minutes")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--fps", fps, "Game ticks per game second (the frame time is 1/fps)")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1000.0));
  app.add_option("--seed", seed, "Seed of the world and of the host's random numbers")
      ->capture_default_str();
  app.add_option("--settings", settingsPath,
                 "Settings file copied to Tamberlo/Horses.dat in the game folder")
      ->capture_default_str()
      ->check(CLI::ExistingFile);
  app.add_option(
      "--game-dir", gameDir,
      "Game folder to run in (made if missing; its Tamberlo/Horses.dat is replaced by --settings). "
      "Default: a fresh temporary folder, kept for the log");
  app.add_option("--svg", svgPath,
                 "Write a map of the run (player's path, wild horses, extra horses) as SVG");
  app.add_option("--json", jsonPath, "Write the summary's figures as JSON");
  app.add_option("--log-tail", logTail,
                 "Print the last N lines of the plugin's log after the summary")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  auto settings = ReadFileBytes(settingsPath);
  if (!settings) {
    std::fprintf(stderr, "cannot read the settings file %s\n", settingsPath.c_str());
    return 2;
  }
  SimulationOptions options;
  options.minutes = minutes;
  options.world.fps = fps;
  options.world.seed = seed;
  options.settings = *settings;
  if (!gameDir.empty()) options.gameDir = gameDir;
  options.modulePath = TAMBERLO_MODULE_PATH;

  Simulation simulation(options);
  auto start = std::chrono::steady_clock::now();
  bool ran;
  {
    ProgressBar bar;
    ran = simulation.Run([&bar](uint64_t done, uint64_t total) { bar.Update(done, total); });
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ran) {
    std::fprintf(stderr, "%s\n", simulation.Error().c_str());
    return 1;
  }

  RunFigures figures = FiguresOf(simulation, *settings, wall);
  std::fputs(SummaryTable(figures).c_str(), stdout);
  if (logTail > 0)
    std::printf("--- last lines of the log ---\n%s", simulation.LogTail(logTail).c_str());
  int status = 0;
  if (!svgPath.empty()) {
    std::string title =
        fmt::format("Tamberlo, {:.0f} game-minutes, seed {}, spawn_frequency {}: {} extra horses",
                    minutes, seed, figures.spawnFrequency, figures.horsesCreated);
    if (!WriteText(svgPath, SvgMap(simulation.GetWorld(), title))) {
      std::fprintf(stderr, "cannot write %s\n", svgPath.c_str());
      status = 1;
    }
  }
  if (!jsonPath.empty() && !WriteText(jsonPath, FiguresJson(figures).dump(2) + "\n")) {
    std::fprintf(stderr, "cannot write %s\n", jsonPath.c_str());
    status = 1;
  }
  return status;
}
