// A scripted world with settings, a player and a horse creator, for the
// spawner and creator tests. A spawner is wired with `creator`.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/log_line.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "shared/player.h"
#include "sim/host/attach_world.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {

class HorseWorldTest : public ::testing::Test {
 protected:
  static constexpr int32_t kPlayer = 1;
  static constexpr const char* kModel = "A_C_Horse_Wild";

  HorseWorldTest() {
    world.SetPlayer(kPlayer, {0.0f, 0.0f, 0.0f});
    world.AddModel(kModel);
    PlayerPed = kPlayer;
    Configure(std::string("spawn_frequency=1\nhorse_models=") + kModel + "\n");
  }
  ~HorseWorldTest() override { Settings = nullptr; }

  void Configure(const std::string& settingsFile) {
    dir.WriteSettings(settingsFile);
    settings.emplace(PluginFilePath("Horses.dat"));
    ASSERT_TRUE(settings->Load());
    Settings = &*settings;
  }

  // The log's lines without their time stamps.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : SplitText(dir.ReadLog(), '\n'))
      lines.emplace_back(common::SplitLogLine(line).message);
    return lines;
  }

  bool LogHas(const std::string& prefix) const {
    for (const std::string& line : LogLines()) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedWorld world{host};
  HorseCreator creator;
  std::optional<DictDataFile> settings;
};

}  // namespace tamberlo
