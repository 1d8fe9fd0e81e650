#include "core/containment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/active_objects.h"
#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "host/native.h"
#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using ::testing::ElementsAre;

// Raises one failure on its first update, then runs quietly.
class Failing : public ActiveObject {
 public:
  explicit Failing(std::function<void()> raise) : raise_(std::move(raise)) {}
  void Update() override {
    ++updates;
    if (updates == 1) raise_();
  }
  bool ShouldUpdate() override { return true; }
  int updates = 0;

 private:
  std::function<void()> raise_;
};

struct PassFixture {
  sim::GameDir game;
  sim::TestHost host;
  sim::HostedGame world{host};
  HorseCreator creator;
  HorseSpawner spawner{&creator};

  PassFixture() {
    TheHorseSpawner = &spawner;  // cooling down through these few passes
    host.StartScript([] {
      for (;;) RunPass();
    });
  }
  ~PassFixture() { TheHorseSpawner = nullptr; }
  std::vector<std::string> Notified() const { return sim::TextsOf(world.record.Notifications()); }
};

TEST(PassContainment, FailuresAreLoggedShownAndTheLoopGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* fatal;
  } cases[] = {
      {"standard", [] { throw std::invalid_argument("invalid stof argument"); },
       "Fatal: invalid stof argument, check the logs for more info."},
      {"not standard", [] { throw 42; },
       "Fatal: unknown failure (not a standard exception), check the logs for more info."},
  };
  for (const Case& c : cases) {
    PassFixture f;
    Failing failing(c.raise);
    ActiveObjects = {&failing};
    f.host.RunTicks(3);
    EXPECT_THAT(f.game.LogMessages(), ElementsAre("Something wrong happened", c.fatal)) << c.name;
    EXPECT_THAT(f.Notified(), ElementsAre(c.fatal)) << c.name;
    // Every tick ran a whole pass: the player read and the closing wait.
    EXPECT_EQ(failing.updates, 3) << c.name;
    EXPECT_EQ(f.host.CountCalls(kPlayerPed), 3u) << c.name;
    EXPECT_THAT(f.host.Waits(), ElementsAre(0, 0, 0)) << c.name;
    ActiveObjects.clear();
  }
}

}  // namespace
}  // namespace tamberlo

namespace tamberlo {
namespace {

TEST(PassContainment, NothingCapturedIsSaidSo) {
  sim::GameDir game;
  sim::TestHost host;
  ReportContainedFailure(nullptr);
  EXPECT_THAT(game.LogMessages(),
              ElementsAre("Something wrong happened", "No exception captured."));
  EXPECT_EQ(host.CountCalls(kNotificationText), 0u);
}

// Start-up runs out of memory while it builds its objects (the hideouts ask
// the game for objects as they are built): the failure is reported as a
// pass reports one, then the script ends as when the settings cannot be
// loaded, and no pass runs.
TEST(StartupContainment, AFailureBuildingTheStartupObjectsEndsTheScript) {
  sim::GameDir game;
  game.WriteSettings("spawn_frequency=0.05\n");
  sim::TestHost host;
  sim::HostedGame world(host);
  host.On(kFindObject, [](sim::NativeCall&) { throw std::bad_alloc(); });
  host.StartScript(ScriptMain);
  host.RunTicks(6);

  const std::string fatal = "Fatal: std::bad_alloc, check the logs for more info.";
  std::vector<std::string> log = game.LogMessages();
  ASSERT_GE(log.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(log.end() - 3, log.end()),
              ElementsAre("Something wrong happened", fatal, "FATAL: failed to load, terminating"));
  EXPECT_EQ(
      std::count(log.begin(), log.end(), "data file 'Tamberlo/Horses.dat' loaded, lines red: 2"),
      1);
  EXPECT_THAT(sim::TextsOf(world.record.Notifications()), ElementsAre(fatal));
  EXPECT_TRUE(host.ScriptFinished());
  // Start-up's two waits and its one read of the player: no pass ran.
  EXPECT_THAT(host.Waits(), ElementsAre(0, 0));
  EXPECT_EQ(host.CountCalls(kPlayerPed), 1u);
  EXPECT_EQ(host.CountCalls(kFindObject), 1u);
}

}  // namespace
}  // namespace tamberlo
