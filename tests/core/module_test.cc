// The plugin module loaded as the game's host loads it: start-up step by step
// and the first passes. Loading, unloading, loading again and the fatal paths
// are end-to-end scenarios (sim/scenarios), run on the Linux and the Windows
// build alike.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/native.h"
#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

constexpr const char* kSettingsPath = TAMBERLO_SOURCE_DIR "/config/Horses.dat";

std::string SampleSettings() {
  std::ifstream in(kSettingsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::vector<std::string> kBannerLines = {
    "Tamberlo by Orvend - 1.0.0",
    "NOTE: if you want to report an issue, please attach this file's contents.",
    std::string(75, '='),
    "",
};

// A game folder with the sample settings, its host, and the player in the world.
struct GameWithPlayer {
  GameWithPlayer() {
    folder.WriteSettings(SampleSettings());
    world.state.SetPlayer(7, {0.0f, 0.0f, 0.0f});
  }
  std::vector<std::string> LogMessages() const { return folder.LogMessages(); }

  sim::GameDir folder;
  sim::TestHost host;
  sim::HostedGame world{host};
};

TEST(PluginModule, StartupOrderThenPasses) {
  GameWithPlayer game;
  sim::TestHost& host = game.host;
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
  EXPECT_EQ(game.LogMessages(), kBannerLines);

  // Second tick: the settings, then the second wait.
  host.Tick();
  EXPECT_TRUE(host.Events().back().IsWait(0));
  std::vector<std::string> log = game.LogMessages();
  ASSERT_GE(log.size(), kBannerLines.size() + 3);
  EXPECT_EQ(log[4], "loading data file: Tamberlo/Horses.dat");
  EXPECT_EQ(log[5], "data file found: Tamberlo/Horses.dat");
  EXPECT_EQ(log[6], "data file 'Tamberlo/Horses.dat' loaded, lines red: 4");

  // Then the start-up objects and one pass per tick, each ending in a wait.
  host.ClearEvents();
  host.RunTicks(5);
  EXPECT_FALSE(host.ScriptFinished());
  EXPECT_EQ(host.Waits(), std::vector<uint32_t>(5, 0));
  EXPECT_TRUE(host.Events().back().IsWait(0));
  EXPECT_EQ(host.CountCalls(kPlayerPed), 5u);
}

std::vector<sim::HostEvent::Kind> Kinds(const std::vector<sim::HostEvent>& events) {
  std::vector<sim::HostEvent::Kind> kinds;
  for (const sim::HostEvent& event : events)
    if (event.kind != sim::HostEvent::Kind::kNative && event.kind != sim::HostEvent::Kind::kWait)
      kinds.push_back(event.kind);
  return kinds;
}

// A module loaded ahead with no host active (as a swarm does before it forks
// its worlds) is taken once: its host hears the registrations the load made
// and runs the script from the fresh image; the next module of the path is
// loaded anew and registers again.
TEST(PluginModule, PreloadedImageIsTakenOnce) {
  using Kind = sim::HostEvent::Kind;
  sim::PluginModule::Preload(TAMBERLO_MODULE_PATH);
  GameWithPlayer game;
  sim::TestHost& host = game.host;
  {
    sim::PluginModule module(TAMBERLO_MODULE_PATH);
    ASSERT_TRUE(module.Loaded()) << module.Error();
    EXPECT_EQ(Kinds(host.Events()),
              (std::vector<Kind>{Kind::kScriptRegister, Kind::kKeyboardRegister}));
    host.StartRegisteredScript();
    host.RunTicks(3);
    EXPECT_FALSE(host.ScriptFinished());
    EXPECT_EQ(game.LogMessages()[0], kBannerLines[0]);
    host.ClearEvents();
  }
  EXPECT_EQ(Kinds(host.Events()),
            (std::vector<Kind>{Kind::kScriptUnregister, Kind::kKeyboardUnregister}));
  host.ClearEvents();
  sim::PluginModule again(TAMBERLO_MODULE_PATH);
  ASSERT_TRUE(again.Loaded()) << again.Error();
  EXPECT_EQ(Kinds(host.Events()),
            (std::vector<Kind>{Kind::kScriptRegister, Kind::kKeyboardRegister}));
}

}  // namespace
}  // namespace tamberlo
