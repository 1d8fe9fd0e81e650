#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"
#include "tests/world/gallows_timeline.h"
#include "world/anim.h"
#include "world/stopwatch.h"

namespace tamberlo {
namespace {

using namespace gallows_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kDictionary = "script_re@public_hanging@lever";

// A stopwatch whose clock reads the given seconds in turn, then stays at the last.
class ScriptedStopwatch : public Stopwatch {
 public:
  explicit ScriptedStopwatch(std::vector<int64_t> readings) : readings_(std::move(readings)) {}
  int64_t Now() const override {
    int64_t value = readings_[next_];
    if (next_ + 1 < readings_.size()) ++next_;
    return value;
  }

 private:
  std::vector<int64_t> readings_;
  mutable size_t next_ = 0;
};

TEST(Stopwatch, ElapsedIsMinusOneUntilStarted) {
  Stopwatch real;
  EXPECT_FALSE(real.running);
  EXPECT_EQ(real.Elapsed(), -1.0);

  ScriptedStopwatch scripted({100, 103, 104, 110, 111});
  EXPECT_EQ(scripted.Elapsed(), -1.0);  // reads no clock before Start
  EXPECT_EQ(scripted.Start(), 100);
  EXPECT_TRUE(scripted.running);
  EXPECT_EQ(scripted.startTime, 100);
  EXPECT_EQ(scripted.Elapsed(), 3.0);
  EXPECT_EQ(scripted.Start(), 104);  // restarts
  EXPECT_EQ(scripted.Elapsed(), 6.0);
}

// Bracketed by readings of the same calendar clock: std::time may read a
// coarser clock that lags it by a few milliseconds at a second's edge, so it
// is held to within a second only.
TEST(Stopwatch, NowReadsCalendarSeconds) {
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  using std::chrono::system_clock;
  Stopwatch stopwatch;
  int64_t before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  int64_t now = stopwatch.Now();
  int64_t after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_LE(std::abs(now - static_cast<int64_t>(std::time(nullptr))), 1);
}

// The gallows dictionary in a scripted world: loaded from the start
// (kLoaded), loaded `loadTicks` ticks after it is first asked for, or never
// (sim::GameState::kNeverLoads).
constexpr int kLoaded = -2;
constexpr int kNever = sim::GameState::kNeverLoads;

void AddDictionary(sim::HostedGame& world, int loadTicks) {
  if (loadTicks == kLoaded) {
    world.state.AddLoadedAnimDictionary(kDictionary);
  } else {
    world.state.AddAnimDictionary(kDictionary, loadTicks);
  }
}

struct EntityAnimCase {
  const char* name;
  int loadTicks;
  size_t requests;
};

// Each request is followed by a wait of 10 ms; a dictionary that never loads
// costs 501 of each, and the animation is started all the same.
TEST(PlayEntityAnim, WaitsForTheDictionaryByCount) {
  const EntityAnimCase cases[] = {
      {"already loaded", kLoaded, 0},
      {"loads three ticks after the first request", 3, 3},
      {"never loads", kNever, 501},
  };
  for (const EntityAnimCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TestHost host;
    sim::HostedGame world(host);
    AddDictionary(world, c.loadTicks);

    PlayEntityAnim(7, "anim", kDictionary, 1000.0f, false, true, 0.28f, 0x8000);

    EXPECT_EQ(host.CountCalls(kRequestAnimDict), c.requests);
    EXPECT_EQ(host.Waits(), std::vector<uint32_t>(c.requests, 10));
    for (const sim::HostEvent& e : host.CallsTo(kRequestAnimDict)) {
      EXPECT_EQ(sim::EventText(e, kArgKinds), "0xA862A2AD321F94B4(script_re@public_hanging@lever)");
    }
    EXPECT_EQ(sim::EventText(host.Events().back(), kArgKinds),
              "0xDC6D22FAB76D4874(7, anim, script_re@public_hanging@lever, 1000, 0, 1, 1, 0.28, "
              "0x00008000)");
  }
}

const char* const kTaskCall =
    "0xEA47FE3719165B94(12, script_re@public_hanging@lever, pull, 8, -8, 4000, 3, 0, 0, 0, 0, 0, "
    "0)";

// The task's arguments: dictionary before animation, n after the two floats.
TEST(PlayAnimTask, LoadedDictionaryGivesTheTaskAtOnce) {
  sim::TestHost host;
  sim::HostedGame world(host);
  AddDictionary(world, kLoaded);
  PlayAnimTask(12, "pull", kDictionary, 4000, 8.0f, -8.0f, 3);
  EXPECT_EQ(host.CountCalls(kRequestAnimDict), 0u);
  EXPECT_TRUE(host.Waits().empty());
  EXPECT_EQ(sim::EventText(host.Events().back(), kArgKinds), kTaskCall);
}

TEST(PlayAnimTask, MissingDictionaryIsLoggedAndGivesNoTask) {
  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedGame world(host);  // has no such dictionary
  PlayAnimTask(12, "pull", "no@such@dict", 4000, 8.0f, -8.0f, 3);
  EXPECT_THAT(sim::EventTexts(host.Events(), kArgKinds),
              ElementsAre("0x537F44CB0D7F150D(no@such@dict)"));
  EXPECT_THAT(dir.ReadLog(), HasSubstr("] anim dict does not exist: no@such@dict\n"));
}

struct AnimTaskCase {
  const char* name;
  int loadTicks;
  std::vector<int64_t> seconds;  // the stopwatch's readings, Start first
  size_t waits;
};

// An unloaded dictionary is requested once, then again before each wait of
// 25 ms, until it loads or the whole-second clock reads more than one second
// since Start; the task is given either way.
TEST(PlayAnimTask, WaitsForTheDictionaryUnderTheStopwatch) {
  const AnimTaskCase cases[] = {
      {"loads at once after one request", 0, {100}, 0},
      {"loads two ticks after the first request", 2, {100}, 2},
      {"never loads, clock at one second is not past", kNever, {100, 100, 101, 101, 102}, 3},
      {"never loads, clock jumps two seconds", kNever, {100, 102}, 0},
  };
  for (const AnimTaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TestHost host;
    sim::HostedGame world(host);
    AddDictionary(world, c.loadTicks);
    ScriptedStopwatch stopwatch(c.seconds);

    PlayAnimTask(12, "pull", kDictionary, 4000, 8.0f, -8.0f, 3, stopwatch);

    EXPECT_EQ(host.Waits(), std::vector<uint32_t>(c.waits, 25));
    EXPECT_EQ(host.CountCalls(kRequestAnimDict), 1 + c.waits);
    EXPECT_EQ(stopwatch.startTime, c.seconds.front());
    EXPECT_EQ(sim::EventText(host.Events().back(), kArgKinds), kTaskCall);
  }
}

}  // namespace
}  // namespace tamberlo
