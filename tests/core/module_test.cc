// The plugin module loaded as the game's host loads it: start-up, the fatal
// path, the pass loop and unloading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/native.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;
using Kind = sim::HostEvent::Kind;

constexpr NativeHash kPlayerPed = 0x096275889B8E0EE0;
constexpr const char* kSettingsPath = TAMBERLO_SOURCE_DIR "/config/Horses.dat";

std::string SampleSettings() {
  std::ifstream in(kSettingsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::vector<std::string> kBanner = {
    "Tamberlo by Orvend - 1.0.0",
    "NOTE: if you want to report an issue, please attach this file's contents.",
    std::string(75, '='),
    "",
};

TEST(PluginModule, LoadRegistersAndUnloadUnregisters) {
  sim::TestHost host;
  {
    sim::PluginModule module(TAMBERLO_MODULE_PATH);
    ASSERT_TRUE(module.Loaded()) << module.Error();
    EXPECT_TRUE(host.ScriptRegistered());
    EXPECT_NE(host.Keyboard(), nullptr);
  }
  EXPECT_FALSE(host.ScriptRegistered());
  EXPECT_EQ(host.Keyboard(), nullptr);
  std::vector<Kind> kinds;
  for (const sim::HostEvent& event : host.Events()) kinds.push_back(event.kind);
  EXPECT_THAT(kinds, ElementsAre(Kind::kScriptRegister, Kind::kKeyboardRegister,
                                 Kind::kScriptUnregister, Kind::kKeyboardUnregister));
}

TEST(PluginModule, StartupOrderThenPasses) {
  sim::GameDir game;
  game.WriteSettings(SampleSettings());
  sim::TestHost host;
  host.ReturnsInt(kPlayerPed, 7);
  sim::PluginModule module(TAMBERLO_MODULE_PATH);
  ASSERT_TRUE(module.Loaded()) << module.Error();
  host.StartRegisteredScript();
  host.ClearEvents();

  // First tick: the player, the banner (one call of three lines, so an empty
  // line follows it), then the first wait.
  host.Tick();
  ASSERT_EQ(host.Events().size(), 2u);
  EXPECT_TRUE(host.Events()[0].IsNative(kPlayerPed));
  EXPECT_TRUE(host.Events()[1].IsWait(0));
  EXPECT_EQ(game.LogMessages(), kBanner);

  // Second tick: the settings, then the second wait.
  host.Tick();
  EXPECT_TRUE(host.Events().back().IsWait(0));
  std::vector<std::string> log = game.LogMessages();
  ASSERT_GE(log.size(), kBanner.size() + 3);
  EXPECT_EQ(log[4], "loading data file: Tamberlo/Horses.dat");
  EXPECT_EQ(log[5], "data file found: Tamberlo/Horses.dat");
  EXPECT_EQ(log[6], "data file 'Tamberlo/Horses.dat' loaded, lines red: 3");

  // Then the start-up objects and one pass per tick, each ending in a wait.
  host.ClearEvents();
  host.RunTicks(5);
  EXPECT_FALSE(host.ScriptFinished());
  EXPECT_EQ(host.Waits(), std::vector<uint32_t>(5, 0));
  EXPECT_TRUE(host.Events().back().IsWait(0));
  EXPECT_EQ(host.CountCalls(kPlayerPed), 5u);
}

TEST(PluginModule, SettingsThatCannotBeLoadedEndTheScript) {
  struct Case {
    const char* name;
    bool pluginFolder;
    const char* settings;  // nullptr: no file
    std::vector<std::string> tail;
  } cases[] = {
      {"missing file",
       true,
       nullptr,
       {"loading data file: Tamberlo/Horses.dat",
        "unable to load from data file, please make sure it exists.",
        "FATAL: failed to load, terminating"}},
      {"value that is no number is fine at load", true, "spawn_frequency=abc\n", {}},
      {"malformed line",
       true,
       "spawn_frequency=\n",
       {"loading data file: Tamberlo/Horses.dat", "data file found: Tamberlo/Horses.dat",
        "cannot parse line: spawn_frequency=, please make sure it is assembled of the correct "
        "format "
        "(<setting_name>=<settings_value>).",
        "data file 'Tamberlo/Horses.dat' is corruped at line: 0",
        "FATAL: failed to load, terminating"}},
      {"missing plugin folder", false, nullptr, {}},
  };
  for (const Case& c : cases) {
    sim::GameDir game(c.pluginFolder);
    if (c.settings != nullptr) game.WriteSettings(c.settings);
    sim::TestHost host;
    sim::PluginModule module(TAMBERLO_MODULE_PATH);
    ASSERT_TRUE(module.Loaded()) << module.Error();
    host.StartRegisteredScript();
    host.RunTicks(10);
    std::vector<std::string> log = game.LogMessages();
    if (c.tail.empty() && c.pluginFolder) {
      EXPECT_FALSE(host.ScriptFinished()) << c.name;
      continue;
    }
    EXPECT_TRUE(host.ScriptFinished()) << c.name;
    EXPECT_EQ(host.Waits().size(), 1u) << c.name;  // only start-up's first wait
    if (!c.pluginFolder) {
      EXPECT_FALSE(std::filesystem::exists(game.PluginFolder())) << c.name;
      continue;
    }
    ASSERT_EQ(log.size(), kBanner.size() + c.tail.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()), c.tail) << c.name;
  }
}

TEST(PluginModule, LoadsAgainAfterUnload) {
  sim::GameDir game;
  game.WriteSettings(SampleSettings());
  sim::TestHost host;
  for (int run = 0; run < 2; ++run) {
    sim::PluginModule module(TAMBERLO_MODULE_PATH);
    ASSERT_TRUE(module.Loaded()) << module.Error();
    host.StartRegisteredScript();
    host.RunTicks(4);
    EXPECT_FALSE(host.ScriptFinished());
  }
  std::vector<std::string> log = game.LogMessages();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Tamberlo by Orvend - 1.0.0"), 2);
  // Each unload ran the module's unload entry: the module was truly unloaded.
  std::vector<Kind> kinds;
  for (const sim::HostEvent& event : host.Events()) {
    if (event.kind != Kind::kNative && event.kind != Kind::kWait) kinds.push_back(event.kind);
  }
  EXPECT_THAT(kinds,
              ElementsAre(Kind::kScriptRegister, Kind::kKeyboardRegister, Kind::kScriptUnregister,
                          Kind::kKeyboardUnregister, Kind::kScriptRegister, Kind::kKeyboardRegister,
                          Kind::kScriptUnregister, Kind::kKeyboardUnregister));
}

}  // namespace
}  // namespace tamberlo
