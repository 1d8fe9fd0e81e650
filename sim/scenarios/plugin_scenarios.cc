// The plugin's life in a game folder: start-up, its log, its settings file,
// the fatal path, unloading and loading again.
#include <algorithm>
#include <string>
#include <vector>

#include "sim/scenarios/scenario.h"

namespace tamberlo::sim {
namespace {

constexpr NativeHash kPlayerPed = 0x096275889B8E0EE0;
constexpr int32_t kPlayer = 41;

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

size_t CountEvents(const TestHost& host, HostEvent::Kind kind) {
  return static_cast<size_t>(std::count_if(host.Events().begin(), host.Events().end(),
                                           [kind](const HostEvent& e) { return e.kind == kind; }));
}

void PrepareWorld(TestHost& host) {
  host.ReturnsInt(kPlayerPed, kPlayer);
}

// Start-up writes the banner and the settings load's lines, each line ending
// in the platform's line break, and the passes run on.
void StartupLog(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.host);
  run.game.WriteSettings(std::string("spawn_frequency=0.05") + kLineBreak +
                         "horse_models=A_C_Horse_Morgan_Bay" + kLineBreak);
  if (!run.Load(checks)) return;
  run.host.RunTicks(20);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines, WithBanner(SettingsLoaded(3)), checks);
  checks.ExpectEqual(CountLines(lines, "[stamp] FATAL: failed to load, terminating"), 0,
                     "fatal lines");
  checks.Expect(run.host.ScriptRunning(), "the script is still running its passes");
  checks.Expect(run.host.CountCalls(kPlayerPed) >= 10, "the player is read at every pass");
}

// A settings file saved on Windows (CR LF) reads as every line of it.
void SettingsWithCrLf(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.host);
  run.game.WriteSettings("spawn_frequency=0.5\r\nhorse_models=A_C_Horse_Morgan_Bay\r\nother=x\r\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  ExpectLinesInOrder(lines, SettingsLoaded(4), checks);
  checks.Expect(run.host.ScriptRunning(), "the script runs on after loading the settings");
}

// Without a settings file the plugin logs why, ends its script and calls the
// game no more.
void MissingSettingsIsFatal(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.host);
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  uint64_t nativesAtEnd = run.host.NativeCount();
  run.host.RunTicks(5);

  std::vector<std::string> lines = LogLines(run.game.ReadLog(), checks);
  std::vector<std::string> expected = WithBanner({
      "[stamp] loading data file: Tamberlo/Horses.dat",
      "[stamp] unable to load from data file, please make sure it exists.",
      "[stamp] FATAL: failed to load, terminating",
  });
  checks.Expect(lines == expected, "the log is the banner, the failed load and the fatal line");
  checks.Expect(run.host.ScriptFinished(), "the script has ended");
  checks.ExpectEqual(run.host.NativeCount(), nativesAtEnd, "natives called after the script ended");
}

// Unloading unregisters the script and the keyboard handler, and the host
// runs nothing of the plugin afterwards.
void UnloadUnregisters(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.host);
  run.game.WriteSettings("spawn_frequency=0.05\n");
  if (!run.Load(checks)) return;
  run.host.RunTicks(5);
  run.host.SendKey(90, true);
  run.Unload();
  uint64_t nativesAtUnload = run.host.NativeCount();
  run.host.RunTicks(5);
  run.host.SendKey(90, true);

  checks.ExpectEqual(CountEvents(run.host, HostEvent::Kind::kScriptUnregister), 1,
                     "scriptUnregister calls");
  checks.ExpectEqual(CountEvents(run.host, HostEvent::Kind::kKeyboardUnregister), 1,
                     "keyboardHandlerUnregister calls");
  checks.Expect(!run.host.ScriptRegistered(), "the module that registered is unregistered");
  checks.Expect(run.host.Keyboard() == nullptr, "the registered keyboard handler is unregistered");
  checks.ExpectEqual(run.host.NativeCount(), nativesAtUnload, "natives called after unloading");
}

// A second load after an unload starts afresh: registered again, banner and
// settings again, and keys reach the new handler.
void LoadAgainAfterUnload(const std::string& modulePath, Checks& checks) {
  PluginRun run(modulePath);
  PrepareWorld(run.host);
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
  checks.ExpectEqual(CountEvents(run.host, HostEvent::Kind::kScriptRegister), 2,
                     "scriptRegister calls");
  checks.ExpectEqual(CountEvents(run.host, HostEvent::Kind::kKeyboardRegister), 2,
                     "keyboardHandlerRegister calls");
  checks.Expect(run.host.ScriptRunning(), "the second load's script runs its passes");
}

}  // namespace

const std::vector<Scenario>& PluginScenarios() {
  static const std::vector<Scenario> scenarios = {
      {"startup_log", StartupLog},
      {"settings_crlf", SettingsWithCrLf},
      {"missing_settings_fatal", MissingSettingsIsFatal},
      {"unload_unregisters", UnloadUnregisters},
      {"load_again_after_unload", LoadAgainAfterUnload},
  };
  return scenarios;
}

}  // namespace tamberlo::sim
