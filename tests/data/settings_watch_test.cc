#include "data/settings_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "log/log.h"
#include "shared/player.h"
#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/test_host.h"

// Live heap blocks of this test program, to show that reloads leave none behind.
namespace {
std::atomic<int64_t> liveBlocks{0};
}  // namespace

void* operator new(size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p != nullptr) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  if (p != nullptr) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}

namespace tamberlo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPath = "Tamberlo/Horses.dat";
constexpr int32_t kWatchPlayer = 1;
constexpr int32_t kWildHorse = 40;
const std::string kFirst = "spawn_frequency=0\nhorse_models=A_C_Horse_Wild\n";
const std::string kSecond = "spawn_frequency=1\nhorse_models=A_C_Horse_Mustang,A_C_Horse_Arab\n";
const std::string kMalformed = "spawn_frequency=1\nhorse_models\n";

// The watch's line of a file it took.
std::string ReadAgain(const std::string& frequency, const std::string& models) {
  return std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency + frequency +
         kSettingsReadAgainModels + models;
}

// The plugin's pass loop on a world with a watching spawner, settings loaded
// from kFirst as start-up loads them, and a clock the test moves.
class SettingsWatchTest : public ::testing::Test {
 protected:
  SettingsWatchTest() {
    host.SetTickCountMs(5000);
    host.HoldTickCount(true);
    world.state.SetPlayer(kWatchPlayer, {0.0f, 0.0f, 0.0f});
    world.state.AddModel("A_C_Horse_Wild");
    world.state.AddModel("A_C_Horse_Mustang");
    world.state.AddWildHorse(kWildHorse, {5.0f, 5.0f, 0.0f});
    PlayerPed = kWatchPlayer;
    dir.WriteSettings(kFirst);
    watch = new SettingsWatch(kPath);
    Settings = new DictDataFile(kPath);
    EXPECT_TRUE(Settings->Load());
    watch->Watch(Settings);
    TheSettingsWatch = watch;
    spawner.cooldown = 0;
    TheHorseSpawner = &spawner;
  }
  ~SettingsWatchTest() override {
    SetLogSink(nullptr);
    TheSettingsWatch = nullptr;
    TheHorseSpawner = nullptr;
    delete watch;
    // Made as DictDataFile, as start-up makes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
    delete Settings;
#pragma GCC diagnostic pop
    Settings = nullptr;
  }

  fs::path File() const {
    return dir.PluginFolder() / "Horses.dat";
  }

  // Saves Horses.dat as an editor does, its time a second past the last save.
  void Save(const std::string& bytes) {
    std::error_code error;
    fs::file_time_type before = fs::last_write_time(File(), error);
    fs::remove_all(File());
    dir.WriteSettings(bytes);
    if (!error) fs::last_write_time(File(), before + std::chrono::seconds(1));
  }

  // Passes a second after the last look, as many as it takes the watch to
  // read the clock: it looks.
  void PassAfterASecond() {
    host.SetTickCountMs(host.TickCountMs() + SettingsWatch::kLookEveryMs);
    Passes();
  }
  void Passes() {
    for (int pass = 0; pass < SettingsWatch::kPassesPerClockRead; ++pass) RunPass();
  }

  // One wild horse in the next pass, with the chance drawn at 0.5 (and, for a
  // spawn, the distance and the first model).
  size_t ExtraHorsesAfterAWildHorse(std::initializer_list<int32_t> draws = {5000, 3, 0}) {
    spawner.cooldown = 0;
    world.state.AddEvent(sim::GameState::PedCreated(kWildHorse));
    world.state.QueueRandomInts(draws);
    RunPass();
    return world.record.ExtraHorses().size();
  }

  std::vector<std::string> Log() const {
    return dir.LogMessages();
  }
  std::vector<std::string> Notified() const {
    return sim::TextsOf(world.record.Notifications());
  }
  sim::GameDir dir;
  sim::TestHost host;
  sim::HostedGame world{host};
  HorseCreator creator;
  HorseSpawner spawner{&creator};
  SettingsWatch* watch = nullptr;
};

// Taken with the reader's lines and the watch's own, from the next wild horse
// on, with the model list split afresh; the old settings are released.
TEST_F(SettingsWatchTest, GoodEditTakesEffectOnTheNextWildHorse) {
  EXPECT_EQ(ExtraHorsesAfterAWildHorse({5000}), 0u);  // spawn_frequency 0
  DictDataFile* before = Settings;
  Save(kSecond);
  size_t logged = Log().size();
  PassAfterASecond();

  std::vector<std::string> log = Log();
  std::vector<std::string> lines(log.begin() + static_cast<ptrdiff_t>(logged), log.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "loading data file: Tamberlo/Horses.dat",
                       "data file found: Tamberlo/Horses.dat",
                       "data file 'Tamberlo/Horses.dat' loaded, lines red: 3",
                       ReadAgain("1", "2"),
                   }));
  EXPECT_NE(Settings, before);
  EXPECT_TRUE(Notified().empty());

  ASSERT_EQ(ExtraHorsesAfterAWildHorse(), 1u);
  EXPECT_EQ(world.record.ExtraHorses()[0].model, "A_C_Horse_Mustang");
}

// A file that does not load leaves the settings in use and the script
// running: one line of why, one notification, and the next wild horse is
// still decided by the old settings.
TEST_F(SettingsWatchTest, BadEditKeepsTheSettingsInUse) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    const char* logged;
    const char* notice;
  };
  const Case cases[] = {
      {"malformed line", [this] { Save(kMalformed); }, kSettingsKeptMalformed,
       kNoticeSettingsMalformed},
      {"gone", [this] { fs::remove(File()); }, kSettingsKeptGone, kNoticeSettingsGone},
      // A folder in the file's place does not open, as a file another
      // program holds does not.
      {"cannot be opened",
       [this] {
         fs::remove(File());
         fs::create_directory(File());
       },
       kSettingsKeptUnopened, kNoticeSettingsUnopened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save("spawn_frequency=1\nhorse_models=A_C_Horse_Wild\n");
    PassAfterASecond();
    DictDataFile* inUse = Settings;
    size_t notified = Notified().size();
    c.edit();
    PassAfterASecond();

    EXPECT_EQ(Log().back(), c.logged);
    std::vector<std::string> notices = Notified();
    EXPECT_EQ(
        std::vector<std::string>(notices.begin() + static_cast<ptrdiff_t>(notified), notices.end()),
        std::vector<std::string>{c.notice});
    EXPECT_EQ(Settings, inUse);
    EXPECT_FALSE(host.ScriptFinished());
    size_t before = world.record.ExtraHorses().size();
    EXPECT_EQ(ExtraHorsesAfterAWildHorse(), before + 1);  // spawn_frequency 1 still
    fs::remove_all(File());
  }
}

// Nothing is read again until the file changes: not a good file, and not a
// mistake, which is told once. A file that cannot be opened is tried at every
// look, quietly, and read as soon as it opens.
TEST_F(SettingsWatchTest, EachVersionOfTheFileIsReadAndToldOnce) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"unchanged", [] {}},
      {"good", [this] { Save(kSecond); }},
      {"malformed", [this] { Save(kMalformed); }},
      {"gone", [this] { fs::remove(File()); }},
      {"cannot be opened",
       [this] {
         fs::remove(File());
         fs::create_directory(File());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kFirst);
    PassAfterASecond();
    c.edit();
    PassAfterASecond();
    size_t logged = Log().size();
    size_t notified = Notified().size();
    for (int look = 0; look < 5; ++look) PassAfterASecond();
    EXPECT_EQ(Log().size(), logged);
    EXPECT_EQ(Notified().size(), notified);
    fs::remove_all(File());
  }

  // The folder goes and a good file takes its place: read at the next look.
  Save(kSecond);
  PassAfterASecond();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
}

TEST_F(SettingsWatchTest, FileThatVanishesAndComesBackIsTakenAgain) {
  fs::remove(File());
  PassAfterASecond();
  EXPECT_EQ(Log().back(), kSettingsKeptGone);
  DictDataFile* inUse = Settings;

  dir.WriteSettings(kSecond);
  PassAfterASecond();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
  EXPECT_NE(Settings, inUse);
  EXPECT_EQ(Notified(), std::vector<std::string>{kNoticeSettingsGone});
}

// The file is looked at once a second or more has passed on the tick count,
// whichever way the count runs past its wrap.
TEST_F(SettingsWatchTest, LooksAtMostOnceASecond) {
  struct Case {
    uint32_t start;
  };
  // The second: the look at 0xFFFFFF00, the next ones past the wrap.
  const Case cases[] = {{5000}, {0xFFFFFF00u - SettingsWatch::kLookEveryMs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    host.SetTickCountMs(c.start);
    PassAfterASecond();  // a look: the stamp is the file's as it is now
    Save(c.start == 5000 ? kSecond : kFirst);
    size_t logged = Log().size();
    host.SetTickCountMs(host.TickCountMs() + SettingsWatch::kLookEveryMs - 1);
    Passes();
    EXPECT_EQ(Log().size(), logged);
    host.SetTickCountMs(host.TickCountMs() + 1);
    Passes();
    EXPECT_GT(Log().size(), logged);
  }
}

// A file saved again while it is read is not taken, nor told on screen; the
// next look reads it whole.
TEST_F(SettingsWatchTest, FileCaughtHalfSavedIsReadAgainAtTheNextLook) {
  Save("spawn_frequency=1\nhorse_");
  static std::vector<std::string> lines;
  static std::function<void()> whileRead;
  lines.clear();
  whileRead = [this] { Save(kSecond); };
  SetLogSink([](std::string_view text) {
    lines.emplace_back(text);
    if (text.substr(0, 18) == "loading data file:" && whileRead) std::exchange(whileRead, {})();
  });
  DictDataFile* inUse = Settings;
  PassAfterASecond();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), kSettingsKeptHalfSaved);
  EXPECT_EQ(Settings, inUse);

  PassAfterASecond();
  EXPECT_EQ(lines.back(), ReadAgain("1", "2"));
  EXPECT_TRUE(Notified().empty());
}

// What the line of a good file says is in use.
TEST(SettingsReadAgainText, SaysTheSpawnFrequencyInUseAndTheNumberOfModels) {
  struct Case {
    const char* file;
    const char* said;
  };
  const Case cases[] = {
      {"spawn_frequency=0.25\nhorse_models=a,b,c\n", "0.25, horse models: 3"},
      {"horse_models=a\n", "0.05 (not set), horse models: 1"},
      {"spawn_frequency= 0.5x\n", "0.5, horse models: 0"},
      {"spawn_frequency=often\nhorse_models=a,,b,\n",
       "\"often\" (no number: every wild horse fails), horse models: 3"},
  };
  sim::GameDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dir.WriteSettings(c.file);
    DictDataFile settings(kPath);
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(SettingsReadAgainText(settings),
              std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency + c.said);
  }
}

// A thousand reloads leave no heap block behind: the old settings and their
// list cache go with each one.
TEST_F(SettingsWatchTest, ThousandReloadsLeaveMemoryFlat) {
  host.SetRecording(false);
  auto reload = [this](int i) {
    Save(i % 2 == 0 ? kSecond : kFirst);
    PassAfterASecond();
    Settings->GetList("horse_models");  // as the creator fills the cache
  };
  for (int i = 0; i < 10; ++i) reload(i);
  int64_t live = liveBlocks.load();
  for (int i = 10; i < 1010; ++i) reload(i);
  EXPECT_EQ(liveBlocks.load(), live);
  EXPECT_EQ(Settings->GetText("spawn_frequency"), "0");  // the last one, kFirst, was taken
}

}  // namespace
}  // namespace tamberlo
