// A scripted world with settings, a player and a horse creator, for the
// spawner and creator tests. A spawner is wired with `creator`.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "shared/player.h"
#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {

class HorseWorldTest : public ::testing::Test {
 protected:
  static constexpr int32_t kPlayer = 1;
  static constexpr const char* kModel = "A_C_Horse_Wild";

  HorseWorldTest() {
    world.state.SetPlayer(kPlayer, {0.0f, 0.0f, 0.0f});
    world.state.AddModel(kModel);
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
  std::vector<std::string> LogLines() const { return dir.LogMessages(); }

  // The last pass contained one failure: the log ends with the report's two
  // lines, the second of which is the one notification shown, and the pass
  // still ended with its one wait.
  void ExpectOneFailureContained() const {
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Something wrong happened");
    EXPECT_EQ(lines.back().rfind("Fatal: ", 0), 0u);
    EXPECT_NE(lines.back().find(", check the logs for more info."), std::string::npos);
    EXPECT_EQ(sim::TextsOf(world.record.Notifications()), std::vector<std::string>{lines.back()});
    EXPECT_EQ(host.Waits(), std::vector<uint32_t>{0});
  }

  bool LogHas(const std::string& prefix) const {
    for (const std::string& line : LogLines()) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedGame world{host};
  HorseCreator creator;
  std::optional<DictDataFile> settings;
};

}  // namespace tamberlo
