#include "sim/run/plugin_settings.h"

#include <stdexcept>

#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"
#include "sim/host/game_dir.h"

namespace tamberlo::sim {

PluginSettings ReadPluginSettings(const std::string& bytes) {
  GameDir scratch;
  scratch.WriteSettings(bytes);
  // The same relative path as the plugin's own Settings.
  DictDataFile settings(PluginFilePath(kSettingsFileName));
  PluginSettings read;
  read.loaded = settings.Load();
  if (!read.loaded) return read;
  read.spawnFrequencyText = settings.GetText(kSpawnFrequencyKey);
  try {
    read.spawnFrequency = settings.GetFloat(kSpawnFrequencyKey, kDefaultSpawnFrequency);
  } catch (const std::exception& failure) {
    read.spawnFrequencyFailure = failure.what();
  }
  read.horseModels = settings.GetList(kHorseModelsKey);
  return read;
}

}  // namespace tamberlo::sim
