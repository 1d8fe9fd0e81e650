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
#include <string_view>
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
// The library's temporary buffers (std::stable_sort) come from the nothrow
// form: it must take from the same heap as the delete below.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return p;
}
void operator delete(void* p) noexcept {
  if (p != nullptr) liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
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
// Of kFirst's size, each.
const std::string kArab = "spawn_frequency=1\nhorse_models=A_C_Horse_Arab\n";
const std::string kWild = "spawn_frequency=1\nhorse_models=A_C_Horse_Wild\n";

// The looks it takes a new stamp to be dealt with: the one that finds it, and
// those until it has stayed the same for the settling time.
constexpr int kLooksToSettle = 1 + SettingsWatch::kSettledAfterMs / SettingsWatch::kLookEveryMs;
// The looks it takes a save under the stamp of the version dealt with last
// to be taken: up to the content look that finds its bytes, then those until
// they have stayed the same for the settling time.
constexpr int kLooksToTellByBytes =
    SettingsWatch::kContentLookEveryMs / SettingsWatch::kLookEveryMs +
    SettingsWatch::kSettledAfterMs / SettingsWatch::kLookEveryMs;

// The watch's line of a file it took.
std::string ReadAgain(const std::string& frequency, const std::string& models) {
  return std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency + frequency +
         kSettingsReadAgainModels + models;
}

std::string TooLargeLine() {
  return kSettingsKeptTooLarge + std::to_string(SettingsWatch::kLiveReadLimitKb) +
         kSettingsKeptTooLargeEnd;
}

// Good settings of exactly `size` bytes: two models, the second a long name.
std::string SettingsOfSize(size_t size) {
  std::string bytes = "spawn_frequency=1\nhorse_models=A_C_Horse_Wild,";
  bytes.resize(size, 'x');
  return bytes;
}

bool StartsWith(const std::string& text, const char* start) {
  return text.rfind(start, 0) == 0;
}

// The plugin's pass loop on a world with a watching spawner, settings loaded
// from kFirst (saved an hour ago) as start-up loads them, and a clock the
// test moves.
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
    fs::last_write_time(File(), fs::last_write_time(File()) - std::chrono::hours(1));
    spawner.cooldown = 0;
    TheHorseSpawner = &spawner;
  }
  void SetUp() override {
    watch = new SettingsWatch(kPath);
    Settings = new DictDataFile(kPath);
    EXPECT_TRUE(Settings->Load());
    watch->Watch(Settings);
    TheSettingsWatch = watch;
  }
  ~SettingsWatchTest() override {
    SetLogSink(nullptr);
    TheSettingsWatch = nullptr;
    TheHorseSpawner = nullptr;
    delete watch;
    ReleaseSettings();
  }

  static void ReleaseSettings() {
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

  // Saves Horses.dat as an editor does: its time a second past the last
  // save, or with `keepTime` the time it had (a save within the same second
  // of a coarse file clock, or a copy that keeps its source's time).
  void Save(const std::string& bytes, bool keepTime = false) {
    std::error_code error;
    fs::file_time_type before = fs::last_write_time(File(), error);
    fs::remove_all(File());
    dir.WriteSettings(bytes);
    if (!error) fs::last_write_time(File(), keepTime ? before : before + std::chrono::seconds(1));
  }
  void Hold(bool held) {
    host.HoldFile(kPath, held);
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
  // The looks that deal with a file saved since the last one.
  void LooksUntilSettled() {
    for (int look = 0; look < kLooksToSettle; ++look) PassAfterASecond();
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
  std::vector<std::string> LogSince(size_t logged) const {
    std::vector<std::string> log = Log();
    return {log.begin() + static_cast<ptrdiff_t>(logged), log.end()};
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
  LooksUntilSettled();

  EXPECT_EQ(LogSince(logged), (std::vector<std::string>{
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

// A save is taken once the file has stopped changing: never a file caught
// empty or half written, and never one that a later save, within the file
// clock's resolution, followed under the same stamp. A save under the stamp
// of the version taken (the same time and size) is told by its bytes.
TEST_F(SettingsWatchTest, SaveIsTakenOnceTheFileHasStoppedChanging) {
  struct Step {
    std::string bytes;
    bool keepTime;
    int looksAfter;
  };
  struct Case {
    const char* name;
    std::vector<Step> saves;
    std::vector<std::string> said;  // the watch's lines
    const char* models;             // horse_models in use at the end
  };
  const Case cases[] = {
      {"emptied, then written a second later",
       {{"", false, 2}, {kSecond, false, kLooksToSettle}},
       {ReadAgain("1", "2")},
       "A_C_Horse_Mustang,A_C_Horse_Arab"},
      {"written in two parts a second apart",
       {{"spawn_frequency=0.", false, 2}, {kWild, false, kLooksToSettle}},
       {ReadAgain("1", "1")},
       "A_C_Horse_Wild"},
      {"emptied and left so",
       {{"", false, kLooksToSettle}},
       {ReadAgain("0.05 (not set)", "0")},
       ""},
      {"saved again within a second of the file clock, the same size",
       {{kArab, false, 1}, {kWild, true, kLooksToSettle}},
       {ReadAgain("1", "1")},
       "A_C_Horse_Wild"},
      {"copied in with the old time, another size",
       {{kSecond, true, kLooksToSettle}},
       {ReadAgain("1", "2")},
       "A_C_Horse_Mustang,A_C_Horse_Arab"},
      {"copied in with the old time and size",
       {{kArab, true, kLooksToTellByBytes}},
       {ReadAgain("1", "1")},
       "A_C_Horse_Arab"},
      {"saved again within a second of the file clock after the last was taken, the same size",
       {{kArab, false, kLooksToSettle}, {kWild, true, kLooksToTellByBytes}},
       {ReadAgain("1", "1"), ReadAgain("1", "1")},
       "A_C_Horse_Wild"},
      // Changed again under the same stamp after its bytes were found: it
      // settles anew from the look that finds the change...
      {"copied in with the old time and size, copied again so before it settled",
       {{kArab, true, SettingsWatch::kContentLookEveryMs / SettingsWatch::kLookEveryMs},
        {kWild, true, kLooksToSettle - 1}},
       {},
       nullptr},
      // ...and is taken once it has stayed so.
      {"copied in with the old time and size, copied again so before it settled, then left",
       {{kArab, true, SettingsWatch::kContentLookEveryMs / SettingsWatch::kLookEveryMs},
        {kWild, true, kLooksToSettle + 1}},
       {ReadAgain("1", "1")},
       "A_C_Horse_Wild"},
      {"as large as is read while playing",
       {{SettingsOfSize(SettingsWatch::kLiveReadLimit), false, kLooksToSettle}},
       {ReadAgain("1", "2")},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kFirst);
    LooksUntilSettled();
    size_t logged = Log().size();
    for (const Step& save : c.saves) {
      Save(save.bytes, save.keepTime);
      for (int look = 0; look < save.looksAfter; ++look) PassAfterASecond();
    }
    std::vector<std::string> said;
    for (const std::string& line : LogSince(logged))
      if (StartsWith(line, kSettingsReadAgain) || StartsWith(line, kSettingsKept))
        said.push_back(line);
    EXPECT_EQ(said, c.said);
    if (c.models != nullptr) {
      EXPECT_EQ(Settings->GetText(kHorseModelsKey), c.models);
    }
  }
  EXPECT_TRUE(Notified().empty());
}

// A file that does not load leaves the settings in use and the script
// running: one line of why, one notification, and the next wild horse is
// still decided by the old settings.
TEST_F(SettingsWatchTest, BadEditKeepsTheSettingsInUse) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::string logged;
    const char* notice;
  };
  const Case cases[] = {
      {"malformed line", [this] { Save(kMalformed); }, kSettingsKeptMalformed,
       kNoticeSettingsMalformed},
      {"gone", [this] { fs::remove(File()); }, kSettingsKeptGone, kNoticeSettingsGone},
      // A folder in the file's place does not open, as a held file does not.
      {"a folder in its place",
       [this] {
         fs::remove(File());
         fs::create_directory(File());
       },
       kSettingsKeptUnopened, kNoticeSettingsUnopened},
      {"held by another program",
       [this] {
         Save(kSecond);
         Hold(true);
       },
       kSettingsKeptUnopened, kNoticeSettingsUnopened},
      // Good settings, but too large to read while playing.
      {"too large", [this] { Save(SettingsOfSize(SettingsWatch::kLiveReadLimit + 1)); },
       TooLargeLine(), kNoticeSettingsTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save("spawn_frequency=1\nhorse_models=A_C_Horse_Wild\n");
    LooksUntilSettled();
    DictDataFile* inUse = Settings;
    size_t notified = Notified().size();
    size_t logged = Log().size();
    c.edit();
    LooksUntilSettled();

    std::vector<std::string> lines = LogSince(logged);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.logged);
    // Only a file that opened is reported with the reader's lines.
    bool opened = c.logged == kSettingsKeptMalformed;
    EXPECT_EQ(lines.size() > 1, opened);
    std::vector<std::string> notices = Notified();
    EXPECT_EQ(
        std::vector<std::string>(notices.begin() + static_cast<ptrdiff_t>(notified), notices.end()),
        std::vector<std::string>{c.notice});
    EXPECT_EQ(Settings, inUse);
    EXPECT_FALSE(host.ScriptFinished());
    size_t before = world.record.ExtraHorses().size();
    EXPECT_EQ(ExtraHorsesAfterAWildHorse(), before + 1);  // spawn_frequency 1 still
    Hold(false);
    fs::remove_all(File());
  }
}

// Nothing is read again until the file changes: not a good file, and not a
// mistake, which is told once. A file that cannot be opened is tried at every
// look, quietly.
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
      {"a folder in its place",
       [this] {
         fs::remove(File());
         fs::create_directory(File());
       }},
      {"held",
       [this] {
         Save(kSecond);
         Hold(true);
       }},
      {"too large", [this] { Save(SettingsOfSize(SettingsWatch::kLiveReadLimit + 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kFirst);
    LooksUntilSettled();
    c.edit();
    LooksUntilSettled();
    size_t logged = Log().size();
    size_t notified = Notified().size();
    for (int look = 0; look < 5; ++look) PassAfterASecond();
    EXPECT_EQ(Log().size(), logged);
    EXPECT_EQ(Notified().size(), notified);
    Hold(false);
    fs::remove_all(File());
  }

  // The folder goes and a good file takes its place: read once it settles.
  Save(kSecond);
  LooksUntilSettled();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
}

// A file that another program holds when the watch reads it: said once, never
// called malformed, tried again at every look with no new stamp, and taken at
// the first look after it is let go.
TEST_F(SettingsWatchTest, HeldFileIsReadAtTheFirstLookAfterItIsLetGo) {
  Save(kSecond);
  Hold(true);
  size_t logged = Log().size();
  LooksUntilSettled();
  EXPECT_EQ(LogSince(logged), std::vector<std::string>{kSettingsKeptUnopened});

  for (int look = 0; look < 3; ++look) {
    uint64_t tries = host.FileOpenTries();
    PassAfterASecond();
    EXPECT_EQ(host.FileOpenTries(), tries + 1);
  }
  EXPECT_EQ(Log().size(), logged + 1);

  Hold(false);
  PassAfterASecond();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
  EXPECT_EQ(Notified(), std::vector<std::string>{kNoticeSettingsUnopened});
}

TEST_F(SettingsWatchTest, FileThatVanishesAndComesBackIsTakenAgain) {
  fs::remove(File());
  LooksUntilSettled();
  EXPECT_EQ(Log().back(), kSettingsKeptGone);
  DictDataFile* inUse = Settings;

  dir.WriteSettings(kSecond);
  LooksUntilSettled();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
  EXPECT_NE(Settings, inUse);
  EXPECT_EQ(Notified(), std::vector<std::string>{kNoticeSettingsGone});
}

// Settings that other code has put in place are not the watch's to replace:
// it neither reads the file nor releases them.
TEST_F(SettingsWatchTest, LeavesAloneSettingsPutInPlaceByOtherCode) {
  DictDataFile* inUse = Settings;
  DictDataFile other(kPath);
  Settings = &other;
  Save(kSecond);
  size_t logged = Log().size();
  uint64_t tries = host.FileOpenTries();
  LooksUntilSettled();
  PassAfterASecond();
  EXPECT_EQ(Settings, &other);
  EXPECT_EQ(Log().size(), logged);
  EXPECT_EQ(host.FileOpenTries(), tries);
  if (Settings == &other) Settings = inUse;
}

// The file is looked at once a second or more has passed on the tick count,
// wherever the count stands against its wrap: a held file let go just after
// a look is read at the next one, no sooner.
TEST_F(SettingsWatchTest, LooksAtMostOnceASecond) {
  const uint32_t looks[] = {
      5000,
      0xFFFFFFFFu - 500,  // the next second ends past the wrap
      0xFFFFFF00u,
  };
  for (uint32_t lookAt : looks) {
    SCOPED_TRACE(lookAt);
    host.SetTickCountMs(lookAt - 10 * SettingsWatch::kLookEveryMs);
    Save(kFirst);
    Hold(true);
    LooksUntilSettled();
    host.SetTickCountMs(lookAt);
    Passes();  // a look: still held
    Hold(false);
    size_t logged = Log().size();
    for (uint32_t after : {100u, 400u, SettingsWatch::kLookEveryMs - 1}) {
      host.SetTickCountMs(lookAt + after);
      Passes();
      EXPECT_EQ(Log().size(), logged) << after << " ms after the look";
    }
    host.SetTickCountMs(lookAt + SettingsWatch::kLookEveryMs);
    Passes();
    EXPECT_EQ(Log().back(), ReadAgain("0", "1"));
  }
}

// A file saved again while it is read is not taken, nor told on screen; it is
// read whole once it stops changing.
TEST_F(SettingsWatchTest, FileSavedWhileReadIsReadAgainOnceItStopsChanging) {
  Save("spawn_frequency=1\nhorse_");
  bool saved = false;
  host.BeforeFileOpen([this, &saved] {
    if (!std::exchange(saved, true)) Save(kSecond);
  });
  DictDataFile* inUse = Settings;
  size_t logged = Log().size();
  LooksUntilSettled();
  EXPECT_EQ(LogSince(logged), std::vector<std::string>{kSettingsKeptHalfSaved});
  EXPECT_EQ(Settings, inUse);

  LooksUntilSettled();
  EXPECT_EQ(Log().back(), ReadAgain("1", "2"));
  EXPECT_TRUE(Notified().empty());
}

// Start-up itself, with the watch it makes: lines into memory, and a save
// when start-up has read the file.
class SettingsWatchStartupTest : public SettingsWatchTest {
 protected:
  void SetUp() override {}

  static void Sink(std::string_view text) {
    lines.emplace_back(text);
    if (text.rfind(kLoadingDataFile, 0) == 0 && beforeRead) std::exchange(beforeRead, {})();
    if (text.find(kLoadedLinesRed) != std::string_view::npos && afterRead)
      std::exchange(afterRead, {})();
  }
  void StartUp(std::function<void()> savedAfterRead) {
    lines.clear();
    afterRead = std::move(savedAfterRead);
    SetLogSink(Sink);
    ASSERT_TRUE(Startup());
    watch = TheSettingsWatch;
  }
  size_t ReadAgainLines() const {
    size_t count = 0;
    for (const std::string& line : lines) count += StartsWith(line, kSettingsReadAgain) ? 1 : 0;
    return count;
  }

  static inline std::vector<std::string> lines;
  static inline std::function<void()> beforeRead;
  static inline std::function<void()> afterRead;
};

// An edit saved while start-up reads the file is taken once it settles, also
// with the stamp start-up's read had: the watch holds the file against what
// start-up parsed, not against an early read of its own. A file that is not
// edited is never taken again.
TEST_F(SettingsWatchStartupTest, EditSavedWhileStartUpReadsIsTaken) {
  struct Case {
    const char* name;
    bool savedJustBefore;
    std::function<void()> beforeRead;
    std::function<void()> afterRead;
    size_t taken;  // read-again lines
    const char* models;
  };
  const Case cases[] = {
      {"an edit, its time moved on", true, nullptr, [this] { Save(kArab); }, 1, "A_C_Horse_Arab"},
      {"an edit of the same time and size", true, nullptr, [this] { Save(kArab, true); }, 1,
       "A_C_Horse_Arab"},
      {"saved long ago, an edit of the same time and size", false, nullptr,
       [this] { Save(kArab, true); }, 1, "A_C_Horse_Arab"},
      // An editor that empties the file, then writes it again in the same
      // second of the file clock: start-up read it empty.
      {"emptied before the read, written back after it with the same time and size", true,
       [this] { Save("", true); }, [this] { Save(kFirst, true); }, 1, "A_C_Horse_Wild"},
      {"no edit, saved just before", true, nullptr, nullptr, 0, "A_C_Horse_Wild"},
      {"no edit, saved long ago", false, nullptr, nullptr, 0, "A_C_Horse_Wild"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kFirst);
    fs::last_write_time(File(),
                        fs::file_time_type::clock::now() -
                            (c.savedJustBefore ? std::chrono::hours(0) : std::chrono::hours(1)));
    beforeRead = c.beforeRead;
    StartUp(c.afterRead);
    for (int look = 0; look < 2 * kLooksToTellByBytes; ++look) PassAfterASecond();
    EXPECT_EQ(ReadAgainLines(), c.taken);
    EXPECT_EQ(Settings->GetText(kHorseModelsKey), c.models);
    SetLogSink(nullptr);
    delete watch;
    watch = nullptr;
    ReleaseSettings();
  }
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
      {"spawn_frequency=1e40\n",
       "\"1e40\" (a number out of a float's range: every wild horse fails), horse models: 0"},
      {"spawn_frequency=1e-50\n",
       "\"1e-50\" (a number out of a float's range: every wild horse fails), horse models: 0"},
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
// list cache go with each one, and the reads of the bytes between them. Half
// of them are copies that keep the stamp, told by their bytes.
TEST_F(SettingsWatchTest, ThousandReloadsLeaveMemoryFlat) {
  host.SetRecording(false);
  size_t taken = 0;
  auto reload = [this, &taken](int i) {
    DictDataFile* before = Settings;
    switch (i % 4) {
      case 0:
        Save(kSecond);
        LooksUntilSettled();
        break;
      case 1:
        Save(kFirst);
        LooksUntilSettled();
        break;
      case 2:
        Save(kArab, true);  // kFirst's stamp
        for (int look = 0; look < kLooksToTellByBytes; ++look) PassAfterASecond();
        break;
      default:
        Save(kWild, true);
        for (int look = 0; look < kLooksToTellByBytes; ++look) PassAfterASecond();
        break;
    }
    taken += Settings != before ? 1 : 0;
    Settings->GetList(kHorseModelsKey);  // as the creator fills the cache
  };
  for (int i = 0; i < 12; ++i) reload(i);
  int64_t live = liveBlocks.load();
  for (int i = 12; i < 1012; ++i) reload(i);
  EXPECT_EQ(liveBlocks.load(), live);
  EXPECT_EQ(taken, 1012u);
  EXPECT_EQ(Settings->GetText(kHorseModelsKey), "A_C_Horse_Wild");  // the last one, kWild
}

}  // namespace
}  // namespace tamberlo
