// A short soak: with many wild horses and a spawn chance of 1, the plugin runs
// one pass in every tick after start-up, to the last, and keeps creating
// horses. (The long run is scripts/soak.sh.)
#include "sim/run/soak.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/run/plugin_settings.h"
#include "sim/run/simulation.h"

namespace tamberlo::sim {
namespace {

// Under a sanitizer every fiber switch is tracked: a shorter run serves.
#if defined(TAMBERLO_ASAN) || defined(TAMBERLO_TSAN)
constexpr uint64_t kSoakTicks = 20'000;
#else
constexpr uint64_t kSoakTicks = 200'000;
#endif

TEST(Soak, OnePassInEveryTickAfterStartup) {
  SoakOptions options;
  options.ticks = kSoakTicks;
  options.reportEvery = kSoakTicks / 4;
  options.settings = *ReadFileBytes(TAMBERLO_SOURCE_DIR "/config/Horses.dat");
  options.modulePath = TAMBERLO_MODULE_PATH;
  std::vector<SoakPoint> points;
  std::string error;
  ASSERT_TRUE(RunSoak(
      options, [&points](const SoakPoint& p) { points.push_back(p); }, &error))
      << error;

  ASSERT_EQ(points.size(), 4u);
  uint64_t horses = 0;
  for (const SoakPoint& p : points) {
    EXPECT_TRUE(p.scriptRunning) << p.ticks;
    EXPECT_EQ(p.passes, p.ticks - kStartupTicks);
    EXPECT_EQ(p.waits, p.ticks);
    EXPECT_GT(p.horsesCreated, horses) << "horses keep coming, up to tick " << p.ticks;
    horses = p.horsesCreated;
  }
  EXPECT_EQ(points.back().ticks, kSoakTicks);
}

TEST(Soak, SettingsTakeASpawnChanceOfOne) {
  for (const char* settings : {"spawn_frequency=0.05\nhorse_models=a,b\n", "horse_models=a,b",
                               "horse_models=a,b\r\nspawn_frequency=often\r\n"}) {
    PluginSettings read = ReadPluginSettings(WithSpawnChanceOne(settings));
    ASSERT_TRUE(read.loaded) << settings;
    EXPECT_EQ(read.spawnFrequency, 1.0f) << settings;
    EXPECT_EQ(read.horseModels, (std::vector<std::string>{"a", "b"})) << settings;
  }
}

}  // namespace
}  // namespace tamberlo::sim
