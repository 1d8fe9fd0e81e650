// PluginSettings: a settings file as the plugin reads it, through the plugin's
// own DictDataFile: whether it loads, the spawn_frequency the spawner will use
// (or the failure its reading raises) and the horse_models it draws from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tamberlo::sim {

struct PluginSettings {
  bool loaded = false;                   // false: the plugin stops at start-up
  std::string spawnFrequencyText;        // the value as written, "" when missing
  std::optional<float> spawnFrequency;   // GetFloat's result, when it gives one
  std::string spawnFrequencyFailure;     // else the message of the failure it raises
  std::vector<std::string> horseModels;  // GetList's result
};

// Reads the bytes of a Horses.dat as the plugin reads the file; the lines the
// reading logs never reach a plugin log.
PluginSettings ReadPluginSettings(const std::string& bytes);

}  // namespace tamberlo::sim
