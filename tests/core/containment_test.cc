#include "core/containment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/active_objects.h"
#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "host/native.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"

namespace tamberlo {
namespace {

using ::testing::ElementsAre;

constexpr NativeHash kPlayerPed = 0x096275889B8E0EE0;
constexpr NativeHash kWrapText = 0xFA925AC00EB830B9;
constexpr NativeHash kNotify = 0xFA233F8FE190514C;
constexpr NativeHash kFrameValue = 0x5E72022914CE3C38;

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
  std::vector<std::string> notified;
  HorseCreator creator;
  HorseSpawner spawner{&creator};

  PassFixture() {
    host.On(kWrapText, [](sim::NativeCall& call) { call.Return64(call.Arg(2)); });
    host.On(kNotify, [this](sim::NativeCall& call) { notified.emplace_back(call.TextArg(0)); });
    host.ReturnsFloat(kFrameValue, 1.0f);
    TheHorseSpawner = &spawner;  // cooling down through these few passes
    host.StartScript([] {
      for (;;) RunPass();
    });
  }
  ~PassFixture() { TheHorseSpawner = nullptr; }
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
    EXPECT_THAT(f.notified, ElementsAre(c.fatal)) << c.name;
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
  EXPECT_EQ(host.CountCalls(kNotify), 0u);
}

}  // namespace
}  // namespace tamberlo
