// The player's key that pauses and resumes the extra horses, over whole
// passes: what the spawner reads while it is off, the log lines and
// notifications of each switch, and the key taken from the settings in use.
#include "horses/spawn_switch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "shared/keyboard.h"
#include "tests/horses/horse_fixture.h"

namespace tamberlo {
namespace {

constexpr uint32_t kF9 = 0x78;
constexpr uint32_t kF10 = 0x79;

class SpawnSwitchTest : public HorseWorldTest {
 protected:
  SpawnSwitchTest() {
    for (KeyRecord& record : KeyboardState) record.time = record.isUp = 0;
    spawner.cooldown = 0;
    TheHorseSpawner = &spawner;
    TheSpawnSwitch = &spawnSwitch;
  }
  ~SpawnSwitchTest() override {
    TheHorseSpawner = nullptr;
    TheSpawnSwitch = nullptr;
  }

  // Settings read anew into an object of their own, as an edit taken is.
  void Take(const std::string& file) {
    dir.WriteSettings(file);
    std::optional<DictDataFile>& next = edited[edits++ % 2];
    next.emplace(PluginFilePath("Horses.dat"));
    ASSERT_TRUE(next->Load());
    Settings = &*next;
  }

  // The key released now, as the host delivers the window's message.
  void Release(uint32_t key) { OnKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }

  // A wild horse created this tick; one pass; whether the spawner read events.
  bool PassReadsEvents() {
    world.state.AddWildHorse(next++, {5.0f, 5.0f, 0.0f});
    world.state.AddEvent(sim::GameState::PedCreated(next - 1));
    host.ClearEvents();
    RunPass();
    return host.CountCalls(test_natives::kEventCount) != 0;
  }

  size_t CountLog(const std::string& line) const {
    size_t count = 0;
    for (const std::string& l : LogLines()) count += l == line ? 1 : 0;
    return count;
  }

  HorseSpawner spawner{&creator};
  SpawnSwitch spawnSwitch;
  std::optional<DictDataFile> edited[2];
  int edits = 0;
  int32_t next = 40;
};

TEST_F(SpawnSwitchTest, EachReleasePausesOrResumesWithOneLineAndOneNotification) {
  Take(std::string("spawn_frequency=1\nhorse_models=") + kModel + "\ntoggle_key=f9\n");
  ASSERT_TRUE(PassReadsEvents());
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(CountLog("toggle_key F9: each release pauses or resumes the extra horses"), 1u);
  spawner.cooldown = 500;
  size_t notices = world.record.Notifications().size();

  Release(kF9);
  EXPECT_FALSE(PassReadsEvents());
  EXPECT_FALSE(spawnSwitch.IsOn());
  EXPECT_EQ(LogLines().back(), "extra horses paused (F9 resumes)");
  ASSERT_EQ(world.record.Notifications().size(), notices + 1);
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()).back(),
            "Tamberlo: extra horses paused (F9 resumes)");
  // Off: no event read, no frame time asked, the cooldown kept as it was.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(PassReadsEvents());
  EXPECT_EQ(spawner.cooldown, 500);
  EXPECT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(CountLog("extra horses paused (F9 resumes)"), 1u);  // a release is seen once

  Release(kF9);
  host.ClearEvents();
  RunPass();
  EXPECT_TRUE(spawnSwitch.IsOn());
  EXPECT_EQ(LogLines().back(), "extra horses resumed (F9 pauses)");
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()).back(),
            "Tamberlo: extra horses resumed (F9 pauses)");
  EXPECT_EQ(world.record.Notifications().size(), notices + 2);
  // On again: the spawner goes on cooling from where it was.
  EXPECT_LT(spawner.cooldown, 500);
  spawner.cooldown = 0;
  EXPECT_TRUE(PassReadsEvents());
  EXPECT_GE(world.record.ExtraHorses().size(), 2u);
}

// Without toggle_key no key is read: a release of any key stays in the
// table, the spawner reads its events, and the log gets no line of the switch.
// (An empty value cannot be written: "toggle_key=" is no name=value line.)
TEST_F(SpawnSwitchTest, NoKeySetReadsNoKey) {
  for (const char* file : {"spawn_frequency=-1\n", "spawn_frequency=-1\nToggle_key=F9\n"}) {
    SCOPED_TRACE(file);
    Take(std::string(file) + "horse_models=" + kModel + "\n");
    size_t lines = LogLines().size();
    Release(kF9);
    Release(0x41);
    EXPECT_TRUE(PassReadsEvents());
    EXPECT_TRUE(IsKeyJustUp(kF9, true));
    EXPECT_TRUE(IsKeyJustUp(0x41, true));
    EXPECT_EQ(spawnSwitch.Key(), SpawnSwitch::kNoKey);
    for (size_t i = lines; i < LogLines().size(); ++i) {
      EXPECT_EQ(LogLines()[i].find("toggle_key"), std::string::npos) << LogLines()[i];
      EXPECT_EQ(LogLines()[i].find("extra horses"), std::string::npos) << LogLines()[i];
    }
  }
}

// A value that names no key is told once, however often settings with it
// are read again, and leaves the switch unset.
TEST_F(SpawnSwitchTest, ANameOfNoKeyIsToldOnceAndSetsNoKey) {
  const std::string told =
      "toggle_key \"F99\" names no key (F1-F12, A-Z, 0-9, NumPad0-NumPad9, Insert, Delete, Home, "
      "End, PageUp, PageDown, Pause, ScrollLock), no key pauses the extra horses";
  Take("spawn_frequency=-1\ntoggle_key=F99\n");
  Release(kF9);
  EXPECT_TRUE(PassReadsEvents());
  Take("spawn_frequency=-0.5\ntoggle_key=F99\n");
  EXPECT_TRUE(PassReadsEvents());
  EXPECT_EQ(CountLog(told), 1u);
  EXPECT_EQ(spawnSwitch.Key(), SpawnSwitch::kNoKey);
  EXPECT_TRUE(IsKeyJustUp(kF9, true));  // never asked for: still there
  // Set right, then wrong again: a new mistake, told again.
  Take("spawn_frequency=-1\ntoggle_key=F9\n");
  EXPECT_TRUE(PassReadsEvents());
  Take("spawn_frequency=-1\ntoggle_key=F99\n");
  EXPECT_TRUE(PassReadsEvents());
  EXPECT_EQ(CountLog(told), 2u);
}

// An edit taken while the game runs changes the key from the next pass on;
// one that takes the key away while the horses are paused resumes them, as
// no key could.
TEST_F(SpawnSwitchTest, AnEditTakenChangesTheKey) {
  Take("spawn_frequency=-1\ntoggle_key=F9\n");
  Release(kF9);
  EXPECT_FALSE(PassReadsEvents());

  Take("spawn_frequency=-1\ntoggle_key=F10\n");
  Release(kF9);
  EXPECT_FALSE(PassReadsEvents());  // F9 no longer switches
  EXPECT_EQ(CountLog("toggle_key F10: each release pauses or resumes the extra horses"), 1u);
  Release(kF10);
  EXPECT_TRUE(PassReadsEvents());
  Release(kF10);
  EXPECT_FALSE(PassReadsEvents());

  Take("spawn_frequency=-1\n");
  EXPECT_TRUE(PassReadsEvents());
  EXPECT_EQ(CountLog("extra horses resumed (toggle_key names no key now)"), 1u);
  EXPECT_EQ(sim::TextsOf(world.record.Notifications()).back(),
            "Tamberlo: extra horses resumed (toggle_key names no key now)");
}

}  // namespace
}  // namespace tamberlo
