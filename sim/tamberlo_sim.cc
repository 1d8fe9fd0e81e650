// tamberlo-sim: runs the plugin module in the Linux host on a settings file
// and prints the log it wrote.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"

int main(int argc, char** argv) {
  std::string settings = argc > 1 ? argv[1] : TAMBERLO_SOURCE_DIR "/config/Horses.dat";
  std::ifstream in(settings, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read settings file %s\n", settings.c_str());
    return 2;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();

  tamberlo::sim::GameDir game;
  game.WriteSettings(bytes.str());
  tamberlo::sim::TestHost host;
  host.SetRecording(false);
  {
    tamberlo::sim::PluginModule module(TAMBERLO_MODULE_PATH);
    if (!module.Loaded()) {
      std::fprintf(stderr, "cannot load the plugin: %s\n", module.Error().c_str());
      return 1;
    }
    host.StartRegisteredScript();
    host.RunTicks(600);
  }
  std::printf("ran %llu ticks, %llu natives\n--- Tamberlo/Log.log ---\n%s",
              static_cast<unsigned long long>(host.TickNumber()),
              static_cast<unsigned long long>(host.NativeCount()), game.ReadLog().c_str());
  return 0;
}
