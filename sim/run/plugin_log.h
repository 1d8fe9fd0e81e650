// PluginLog: what the plugin's own log lines of a run say about its main job:
// the spawn decisions it made and what became of those that created nothing,
// the failures its loop caught, and, when its script ended, why.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlo::sim {

struct PluginLogFigures {
  uint64_t spawnDecisions = 0;  // "creating horse: " and "no horse model configured" lines
  uint64_t noModelConfigured = 0;
  std::map<std::string, uint64_t> modelNotLoaded;  // model -> decisions it failed
  std::map<std::string, uint64_t> caughtFailures;  // "Fatal: " text -> count
};

// `messages` are log lines without their time stamps.
PluginLogFigures PluginLogFiguresOf(const std::vector<std::string>& messages);

// What the plugin's log means when its script has ended: one or two plain
// sentences for a modder. `settings`: the bytes of the Horses.dat it read at
// start-up, which tell a file saved as UTF-16 from one with a stray line.
std::string StopMeaning(const std::vector<std::string>& messages, std::string_view settings = {});

}  // namespace tamberlo::sim
