// The swarm's keys: worlds whose settings set toggle_key press keys at
// drawn times, and a world run as drawn switches its extra horses with them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/settings_keys.h"
#include "shared/key_names.h"
#include "sim/host/game_dir.h"
#include "sim/run/key_presses.h"
#include "sim/run/simulation.h"
#include "sim/swarm/world_plan.h"

namespace tamberlo::sim {
namespace {

constexpr uint64_t kSwarmSeed = 20261217;

// The key the settings name, when they name one.
std::optional<uint32_t> ToggleKeyOf(const std::string& settings) {
  std::string line = std::string("\n") + kToggleKeyKey + "=";
  size_t at = ("\n" + settings).rfind(line);
  if (at == std::string::npos) return std::nullopt;
  size_t start = at + line.size() - 1;
  return KeyCodeOf(settings.substr(start, settings.find('\n', start) - start));
}

TEST(SwarmKeys, WorldsThatSetTheKeyPressKeys) {
  size_t setting = 0;
  size_t pressing = 0;
  for (uint64_t index = 0; index < 200; ++index) {
    WorldPlan plan = DrawWorld(kSwarmSeed, index);
    bool sets =
        ("\n" + plan.settings).find(std::string("\n") + kToggleKeyKey + "=") != std::string::npos;
    setting += sets ? 1 : 0;
    pressing += plan.keys.empty() ? 0 : 1;
    if (!sets) {
      EXPECT_TRUE(plan.keys.empty()) << DescribePlan(plan);
    }
    double last = 0.0;
    for (const KeyPress& key : plan.keys) {
      EXPECT_GE(key.minutes, last) << DescribePlan(plan);
      EXPECT_LT(key.minutes, plan.minutes) << DescribePlan(plan);
      EXPECT_EQ(KeyCodeOf(key.name), key.code) << DescribePlan(plan);
      last = key.minutes;
    }
  }
  // One world in four, give or take.
  EXPECT_GT(setting, 30u);
  EXPECT_LT(setting, 75u);
  EXPECT_GT(pressing, 20u);
}

// A drawn world whose key works, run as the swarm runs it (without its
// faults and edits): each press of its key switches, other keys do nothing,
// and nothing is examined or decided while its horses are off.
TEST(SwarmKeys, ADrawnWorldSwitchesWithItsKey) {
  for (uint64_t index = 0; index < 400; ++index) {
    WorldPlan plan = DrawWorld(kSwarmSeed, index);
    std::optional<uint32_t> toggle = ToggleKeyOf(plan.settings);
    size_t own = 0;
    for (const KeyPress& key : plan.keys) own += toggle == key.code ? 1 : 0;
    if (!toggle || own < 2) continue;
    SCOPED_TRACE(DescribePlan(plan));
    GameDir game;
    SimulationOptions options;
    options.minutes = plan.minutes;
    options.game.seed = plan.seed;
    options.game.fps = plan.fps;
    options.population = plan.population;
    options.settings = plan.settings;
    options.keys = plan.keys;
    options.gameDir = game.Path();
    options.modulePath = TAMBERLO_MODULE_PATH;
    Simulation simulation(options);
    ASSERT_TRUE(simulation.Run());
    if (simulation.PluginStopped()) continue;  // settings it rejects: no pass ever runs
    KeysFigures figures = KeysFiguresOf(simulation);
    ASSERT_EQ(figures.presses.size(), plan.keys.size());
    bool on = true;
    for (size_t i = 0; i < plan.keys.size(); ++i) {
      // Presses of one key within one tick are one release for the plugin.
      bool again = i + 1 < plan.keys.size() && plan.keys[i + 1].code == plan.keys[i].code &&
                   figures.presses[i + 1].gameSeconds == figures.presses[i].gameSeconds;
      if (plan.keys[i].code != *toggle || again) {
        EXPECT_EQ(figures.presses[i].outcome, "no switch") << i;
        continue;
      }
      EXPECT_EQ(figures.presses[i].outcome, on ? "paused" : "resumed") << i;
      on = !on;
    }
    for (const OffStretch& off : figures.off) {
      EXPECT_EQ(off.wildHorsesExamined, 0u);
      EXPECT_EQ(off.spawnDecisions, 0u);
      EXPECT_EQ(off.horsesCreated, 0u);
    }
    return;
  }
  FAIL() << "no drawn world presses its working key twice";
}

}  // namespace
}  // namespace tamberlo::sim
