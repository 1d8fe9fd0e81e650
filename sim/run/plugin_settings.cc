#include "sim/run/plugin_settings.h"

#include <stdexcept>
#include <string_view>

#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"
#include "log/log.h"

namespace tamberlo::sim {

namespace {

// The plugin's own reading says what it makes of the file in its log: the
// lines are dropped here, while it reads.
class LogDropped {
 public:
  LogDropped() {
    SetLogSink([](std::string_view) {});
  }
  ~LogDropped() { SetLogSink(nullptr); }
  LogDropped(const LogDropped&) = delete;
  LogDropped& operator=(const LogDropped&) = delete;
};

}  // namespace

PluginSettings ReadPluginSettings(const std::string& bytes) {
  LogDropped quiet;
  // The same path as the plugin's own Settings, for what it says of a line.
  DictDataFile settings(PluginFilePath(kSettingsFileName));
  PluginSettings read;
  read.loaded = settings.LoadBytes(bytes);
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
