// The plugin's life in a game folder: start-up, its log, its settings file,
// a wild horse that leads to one more, a contained failure, the fatal paths,
// unloading and loading again.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "data/settings_watch.h"
#include "horses/spawn_switch.h"
#include "sim/scenarios/scenario.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

std::vector<std::string> WithBanner(std::vector<std::string> after) {
  std::vector<std::string> lines = {
      "[stamp] Tamberlo by Orvend - 1.0.0",
      "NOTE: if you want to report an issue, please attach this file's contents.",
      std::string(75, '='),
      "",
  };
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

std::vector<std::string> SettingsLoaded(int lineCount) {
  return {
      "[stamp] loading data file: Tamberlo/Horses.dat",
      "[stamp] data file found: Tamberlo/Horses.dat",
      "[stamp] data file 'Tamberlo/Horses.dat' loaded, lines red: " + std::to_string(lineCount),
  };
}

size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

void PrepareWorld(HostedGame& world) {
  world.state.SetPlayer(kPlayer, {0.0f, 0.0f, 0.0f});
}

constexpr const char* kCreationLine =
    "[stamp] creating horse: A_C_Horse_Morgan_Bay at coords: 13,20,1.3. distance from player: "
    "8.000000";

// The world holds exactly one created horse, of kModel, released to the game.
void ExpectOneHorseCreated(const HostedGame& world, Checks& checks) {
  checks.ExpectEqual(world.record.ExtraHorses().size(), 1, "horses created");
  if (world.record.ExtraHorses().empty()) return;
  const ExtraHorse& horse = world.record.ExtraHorses()[0];
  checks.ExpectEqual(horse.modelHash, JenkinsHash(kModel), "the created horse's model hash");
  checks.Expect(horse.position.x == 13.0f && horse.position.y == 20.0f,
                "the created horse stands 3 away from the wild one");
  checks.Expect(world.record.ReleasedEntities() == std::vector<int32_t>{horse.ped},
                "the created horse is released to the game");
}

// Start-up writes the banner and the settings load's lines, each line ending
// in the platform's line break, and the passes run on.
void StartupLog(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  run.game.WriteSettings(std::string("spawn_frequency=0.05") + kLineBreak +
                         "horse_models=A_C_Horse_Morgan_Bay" + kLineBreak);
  if (!run.Load(checks)) return;
  run.host.RunTicks(20);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines, WithBanner(SettingsLoaded(3)), checks);
  checks.ExpectEqual(CountLines(lines, "[stamp] FATAL: failed to load, terminating"), 0,
                     "fatal lines");
  checks.Expect(run.host.ScriptRunning(), "the script is still running its passes");
  checks.Expect(run.host.CountCalls(kPlayerPedNative) >= 10, "the player is read at every pass");
}

// A wild horse leads to one more, of the model the settings name, written
// with Unix line breaks.
void WildHorseCreatesHorse(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings(std::string("spawn_frequency=1\nhorse_models=") + kModel + "\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);

  ExpectOneHorseCreated(run.world, checks);
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines, WithBanner(SettingsLoaded(3)), checks);
  checks.ExpectEqual(CountLines(lines, kCreationLine), 1, "creation lines");
  checks.Expect(run.host.ScriptRunning(), "the script runs on after creating the horse");
}

// A settings file saved on Windows (CR LF) reads as every line of it, with no
// CR left in the values: the model name is the one the game knows.
void SettingsWithCrLf(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings(std::string("spawn_frequency=1\r\nhorse_models=") + kModel +
                         "\r\nother=x\r\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines, SettingsLoaded(4), checks);
  checks.ExpectEqual(CountLines(lines, kCreationLine), 1, "creation lines");
  ExpectOneHorseCreated(run.world, checks);
}

// A failure in a pass is logged and shown, and the loop goes on: the next
// wild horse meets the same failure in a later pass.
void ContainedFailure(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.world.state.AddEventAtTick(kWatchingTick + 3, GameState::PedCreated(kWildHorse));
  run.game.WriteSettings(std::string("spawn_frequency=often\nhorse_models=") + kModel + "\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 6);

  const std::string fatal = "Fatal: invalid stof argument, check the logs for more info.";
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines,
                     {"[stamp] Something wrong happened", "[stamp] " + fatal,
                      "[stamp] Something wrong happened", "[stamp] " + fatal},
                     checks);
  checks.Expect(TextsOf(run.world.record.Notifications()) == std::vector<std::string>{fatal, fatal},
                "each failure is shown as a notification with the same text");
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 0, "horses created");
  checks.Expect(run.host.ScriptRunning(), "the script runs on after the failures");
}

// Settings that cannot be loaded: the plugin logs why (when it has a folder
// to log in), ends its script after start-up's first wait and calls the game
// no more.
void ExpectFatalStart(PluginRun& run, const std::vector<std::string>& expectedLog, Checks& checks) {
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  uint64_t nativesAtEnd = run.host.NativeCount();
  run.host.RunTicks(5);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  checks.Expect(lines == expectedLog, "the log is the banner, the failed load and the fatal line");
  checks.Expect(run.host.ScriptFinished(), "the script has ended");
  checks.ExpectEqual(run.host.Waits().size(), 1, "waits (start-up's first only)");
  checks.ExpectEqual(run.host.NativeCount(), nativesAtEnd, "natives called after the script ended");
}

void MissingSettingsIsFatal(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  ExpectFatalStart(run,
                   WithBanner({
                       "[stamp] loading data file: Tamberlo/Horses.dat",
                       "[stamp] unable to load from data file, please make sure it exists.",
                       "[stamp] FATAL: failed to load, terminating",
                   }),
                   checks);
}

// A line with no value is malformed: the load stops at it.
void MalformedSettingsIsFatal(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  run.game.WriteSettings("spawn_frequency=\n");
  ExpectFatalStart(run,
                   WithBanner({
                       "[stamp] loading data file: Tamberlo/Horses.dat",
                       "[stamp] data file found: Tamberlo/Horses.dat",
                       "[stamp] cannot parse line: spawn_frequency=, please make sure it is "
                       "assembled of the correct format (<setting_name>=<settings_value>).",
                       "[stamp] data file 'Tamberlo/Horses.dat' is corruped at line: 0",
                       "[stamp] FATAL: failed to load, terminating",
                   }),
                   checks);
}

// Without the plugin's folder there are no settings and no log: the plugin
// makes no folder of its own.
void MissingPluginFolderIsFatal(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath, false);
  PrepareWorld(run.world);
  ExpectFatalStart(run, {}, checks);
  std::error_code ignored;
  checks.Expect(!std::filesystem::exists(run.game.PluginFolder(), ignored),
                "no plugin folder is made");
}

// The registrations in the order the host saw them.
std::vector<HostEvent::Kind> Registrations(const TestHost& host) {
  std::vector<HostEvent::Kind> kinds;
  for (const HostEvent& event : host.Events()) {
    if (event.kind != HostEvent::Kind::kNative && event.kind != HostEvent::Kind::kWait) {
      kinds.push_back(event.kind);
    }
  }
  return kinds;
}

// Unloading unregisters the script and the keyboard handler, and the host
// runs nothing of the plugin afterwards. A thread that starts and ends while
// the plugin is loaded (on Windows, a thread attach and detach) changes
// nothing of its registrations.
void UnloadUnregisters(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  run.game.WriteSettings("spawn_frequency=0.05\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  std::thread([] {}).join();
  checks.Expect(run.host.ScriptRegistered() && run.host.Keyboard() != nullptr,
                "the script and the keyboard handler stay registered across a thread's life");
  run.host.SendKey(90, true);
  run.Unload();
  uint64_t nativesAtUnload = run.host.NativeCount();
  run.host.RunTicks(5);
  run.host.SendKey(90, true);

  using Kind = HostEvent::Kind;
  checks.Expect(Registrations(run.host) ==
                    std::vector<Kind>{Kind::kScriptRegister, Kind::kKeyboardRegister,
                                      Kind::kScriptUnregister, Kind::kKeyboardUnregister},
                "the script and then the keyboard handler are registered once at load and "
                "unregistered once at unload, in that order");
  checks.Expect(!run.host.ScriptRegistered(), "the module that registered is unregistered");
  checks.Expect(run.host.Keyboard() == nullptr, "the registered keyboard handler is unregistered");
  checks.ExpectEqual(run.host.NativeCount(), nativesAtUnload, "natives called after unloading");
}

// A second load after an unload starts afresh: registered again, banner and
// settings again, and keys reach the new handler.
void LoadAgainAfterUnload(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  run.game.WriteSettings("spawn_frequency=0.05\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  run.Unload();
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  run.host.SendKey(90, false);
  run.host.SendKey(90, true);
  run.host.RunTicks(5);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  std::vector<std::string> once = WithBanner(SettingsLoaded(2));
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  ExpectLinesInOrder(lines, twice, checks);
  using Kind = HostEvent::Kind;
  checks.Expect(Registrations(run.host) ==
                    std::vector<Kind>{Kind::kScriptRegister, Kind::kKeyboardRegister,
                                      Kind::kScriptUnregister, Kind::kKeyboardUnregister,
                                      Kind::kScriptRegister, Kind::kKeyboardRegister},
                "registered, unregistered at the unload, and registered again by the second load");
  checks.Expect(run.host.ScriptRunning(), "the second load's script runs its passes");
}

// Saves Horses.dat as an editor does, a second after its last save by the
// file's own time (the system's file times of this platform).
void SaveSettings(const PluginRun& run, const std::string& bytes) {
  std::filesystem::path file = run.game.PluginFolder() / "Horses.dat";
  std::error_code error;
  std::filesystem::file_time_type before = std::filesystem::last_write_time(file, error);
  run.game.WriteSettings(bytes);
  if (!error) std::filesystem::last_write_time(file, before + std::chrono::seconds(1), error);
}

// The lines in which the plugin's watch on Horses.dat says what it made of it.
size_t WatchLines(const PluginRun& run) {
  std::string log = run.game.ReadLog();
  size_t count = 0;
  for (const char* start : {kSettingsReadAgain, kSettingsKept})
    for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1))
      ++count;
  return count;
}

// Runs the game until the plugin has said what it made of a save before it,
// or for ten seconds: a save is dealt with once it has stopped changing, two
// to three seconds after it. The plugin looks at its file by the system's
// tick count, which on Windows is the real clock, not the host's: there the
// real time moves on with the game's.
void RunUntilTheWatchSays(PluginRun& run, uint64_t ticksPerSecond) {
  size_t said = WatchLines(run);
  for (int step = 0; step < 50 && WatchLines(run) == said; ++step) {
    run.host.RunTicks(ticksPerSecond / 5);
#ifdef _WIN32
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
#endif
  }
}

// Horses.dat saved while the game runs: a good edit is read again once it has
// settled and the next wild horse gets a horse of its model; a malformed one
// is told in the log and on screen, and the edit before it stays in use.
void SettingsEditTakesEffect(const std::string& modulePath, Checks& checks) {
  constexpr const char* kEditedModel = "A_C_Horse_Arabian_White";
  constexpr uint64_t kTicksPerSecond = 10;
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.world.state.AddModel(kEditedModel);
  run.host.SetFrameMs(1000 / kTicksPerSecond);
  run.game.WriteSettings(std::string("spawn_frequency=1") + kLineBreak + "horse_models=" + kModel +
                         kLineBreak);
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1, "horses created before the edit");

  SaveSettings(run, std::string("spawn_frequency=1") + kLineBreak + "horse_models=" + kEditedModel +
                        kLineBreak);
  RunUntilTheWatchSays(run, kTicksPerSecond);
  run.world.state.AddEventAtTick(run.host.TickNumber() + 1, GameState::PedCreated(kWildHorse));
  run.host.RunTicks(4);

  SaveSettings(run, std::string("spawn_frequency=1") + kLineBreak + "horse_models" + kLineBreak);
  RunUntilTheWatchSays(run, kTicksPerSecond);
  run.world.state.AddEventAtTick(run.host.TickNumber() + 1, GameState::PedCreated(kWildHorse));
  run.host.RunTicks(4);

  const std::vector<ExtraHorse>& horses = run.world.record.ExtraHorses();
  checks.ExpectEqual(horses.size(), 3, "horses created, one per wild horse");
  if (horses.size() == 3) {
    checks.ExpectEqual(horses[1].modelHash, JenkinsHash(kEditedModel),
                       "the model of the horse after the good edit");
    checks.ExpectEqual(horses[2].modelHash, JenkinsHash(kEditedModel),
                       "the model of the horse after the malformed edit");
  }
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  std::vector<std::string> expected = SettingsLoaded(3);
  for (const std::string& line : SettingsLoaded(3)) expected.push_back(line);
  expected.push_back(std::string("[stamp] ") + kSettingsReadAgain + kSettingsReadAgainFrequency +
                     "1" + kSettingsReadAgainModels + "1");
  expected.push_back("[stamp] data file 'Tamberlo/Horses.dat' is corruped at line: 1");
  expected.push_back(std::string("[stamp] ") + kSettingsKeptMalformed);
  ExpectLinesInOrder(lines, WithBanner(expected), checks);
  checks.Expect(TextsOf(run.world.record.Notifications()) ==
                    std::vector<std::string>{kNoticeSettingsMalformed},
                "one notification, for the malformed edit");
  checks.Expect(run.host.ScriptRunning(), "the script runs on after both edits");
}

// The player's toggle_key, released through the host's keyboard messages as
// the game window sends them: the first release pauses the extra horses (no
// wild horse gets one), the second resumes them; each is logged and shown.
void ToggleKeyPausesExtraHorses(const std::string& modulePath, Checks& checks) {
  constexpr uint32_t kF9 = 0x78;
  PluginRun run(modulePath);
  PrepareWildHorse(run.world);
  run.game.WriteSettings(std::string("spawn_frequency=1") + kLineBreak + "horse_models=" + kModel +
                         kLineBreak + "toggle_key=F9" + kLineBreak);
  if (!run.Load(checks)) return;
  run.host.RunTicks(kWatchingTick + 4);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1, "horses created before the key");
  auto release = [&run] {
    run.host.SendKey(kF9, false);
    run.host.SendKey(kF9, true, true);
    run.host.RunTicks(1);
  };
  auto wildHorses = [&run](uint64_t count) {
    for (uint64_t i = 1; i <= count; ++i)
      run.world.state.AddEventAtTick(run.host.TickNumber() + i, GameState::PedCreated(kWildHorse));
    run.host.RunTicks(count + 3);
  };

  release();
  wildHorses(3);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 1,
                     "horses created between the first release and the second");
  release();
  wildHorses(1);
  checks.ExpectEqual(run.world.record.ExtraHorses().size(), 2, "horses created in all");

  const std::string paused = std::string(kSpawningPaused) + "F9" + kSpawningPausedEnd;
  const std::string resumed = std::string(kSpawningResumed) + "F9" + kSpawningResumedEnd;
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines,
                     {"[stamp] " + std::string(kToggleKeySet) + "F9" + kToggleKeySetEnd,
                      kCreationLine, "[stamp] " + paused, "[stamp] " + resumed, kCreationLine},
                     checks);
  checks.ExpectEqual(CountLines(lines, "[stamp] " + paused), 1, "lines of the pause");
  checks.Expect(TextsOf(run.world.record.Notifications()) ==
                    std::vector<std::string>{kSwitchNotice + paused, kSwitchNotice + resumed},
                "one notification for each switch");
  checks.Expect(run.host.ScriptRunning(), "the script runs on");
}

#ifdef _WIN32
// Runs the game for two seconds of its own time that take over a second of
// real time too: a look or more.
void RunPastALook(PluginRun& run, uint64_t ticksPerSecond) {
  for (int step = 0; step < 12; ++step) {
    run.host.RunTicks(ticksPerSecond / 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// An edit saved while another program holds Horses.dat open with no sharing:
// the plugin says once that it cannot open it, keeps its settings and tries
// quietly at every look, and takes the edit once the file is let go.
void SettingsHeldByAnotherProgram(const std::string& modulePath, Checks& checks) {
  constexpr uint64_t kTicksPerSecond = 10;
  PluginRun run(modulePath);
  PrepareWorld(run.world);
  run.host.SetFrameMs(1000 / kTicksPerSecond);
  run.game.WriteSettings(std::string("spawn_frequency=0.05") + kLineBreak);
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);

  SaveSettings(
      run, std::string("spawn_frequency=0.5") + kLineBreak + "horse_models=" + kModel + kLineBreak);
  std::string file = (run.game.PluginFolder() / "Horses.dat").string();
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  checks.Expect(held != INVALID_HANDLE_VALUE, "Horses.dat is held with no sharing");
  RunUntilTheWatchSays(run, kTicksPerSecond);
  RunPastALook(run, kTicksPerSecond);
  RunPastALook(run, kTicksPerSecond);
  std::vector<std::string> whileHeld = LogLines(run.game.ReadLog(), checks);
  CloseHandle(held);
  RunUntilTheWatchSays(run, kTicksPerSecond);

  checks.ExpectEqual(CountLines(whileHeld, std::string("[stamp] ") + kSettingsKeptUnopened), 1,
                     "lines saying the file cannot be opened, over two looks");
  checks.ExpectEqual(CountLines(whileHeld, "[stamp] loading data file: Tamberlo/Horses.dat"), 1,
                     "reads while the file was held (start-up's only)");
  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  checks.ExpectEqual(lines.empty() ? "" : lines.back(),
                     std::string("[stamp] ") + kSettingsReadAgain + kSettingsReadAgainFrequency +
                         "0.5" + kSettingsReadAgainModels + "1",
                     "the last line, once the file is let go");
  checks.Expect(TextsOf(run.world.record.Notifications()) ==
                    std::vector<std::string>{kNoticeSettingsUnopened},
                "one notification, for the file that could not be opened");
  checks.Expect(run.host.ScriptRunning(), "the script runs on");
}
#endif

}  // namespace

const std::vector<Scenario>& PluginScenarios() {
  static const std::vector<Scenario> scenarios = {
      {"startup_log", StartupLog},
      {"wild_horse_creates_horse", WildHorseCreatesHorse},
      {"settings_crlf", SettingsWithCrLf},
      {"contained_failure", ContainedFailure},
      {"missing_settings_fatal", MissingSettingsIsFatal},
      {"malformed_settings_fatal", MalformedSettingsIsFatal},
      {"missing_plugin_folder_fatal", MissingPluginFolderIsFatal},
      {"unload_unregisters", UnloadUnregisters},
      {"load_again_after_unload", LoadAgainAfterUnload},
      {"settings_edit_takes_effect", SettingsEditTakesEffect},
      {"toggle_key_pauses_extra_horses", ToggleKeyPausesExtraHorses},
#ifdef _WIN32
      {"settings_held_by_another_program", SettingsHeldByAnotherProgram},
#endif
  };
  return scenarios;
}

}  // namespace tamberlo::sim
