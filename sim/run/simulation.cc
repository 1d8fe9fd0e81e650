#include "sim/run/simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "sim/host/attach_game.h"
#include "sim/host/plugin_module.h"
#include "sim/run/game_placeholders.h"

namespace tamberlo::sim {
namespace {

constexpr uint64_t kProgressEvery = 8192;  // ticks

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Simulation::Simulation(SimulationOptions options) : options_(std::move(options)) {}

Simulation::~Simulation() = default;

uint64_t Simulation::TotalTicks() const {
  return static_cast<uint64_t>(std::llround(options_.minutes * 60.0 * options_.game.fps));
}

bool Simulation::Run(const std::function<void(uint64_t, uint64_t)>& progress) {
  try {
    game_ = options_.gameDir ? std::make_unique<GameDir>(*options_.gameDir)
                             : std::make_unique<GameDir>();
  } catch (const std::filesystem::filesystem_error& failure) {
    error_ = "cannot use " + options_.gameDir->string() +
             " as the game folder: " + failure.code().message();
    return false;
  }
  if (options_.keepGameDir) game_->Keep();
  gamePath_ = game_->Path();
  // A temporary folder kept for later is made a whole game folder for the checker.
  if (options_.keepGameDir && !options_.gameDir) {
    std::string problem = WritePlaceholders(gamePath_);
    if (!problem.empty()) {
      error_ =
          "cannot write the game's placeholder files in " + gamePath_.string() + ": " + problem;
      game_->Leave();
      return false;
    }
    placeholders_ = true;
  }
  if (options_.settings) game_->WriteSettings(*options_.settings);
  settings_ = ReadFileBytes(game_->PluginFolder() / kSettingsFileName).value_or("");
  std::error_code noLog;
  logStart_ = std::filesystem::file_size(LogPath(), noLog);
  if (noLog) logStart_ = 0;

  host_.reset();  // one host at a time
  host_ = std::make_unique<TestHost>();
  host_->SetRecording(false);
  if (options_.onHostEvent) host_->SetEventSink(options_.onHostEvent);
  host_->SetFrameMs(static_cast<uint32_t>(std::max(1L, std::lround(1000.0 / options_.game.fps))));
  simulatedGame_ = std::make_unique<SimulatedGame>(options_.game);
  population_ = std::make_unique<Population>(simulatedGame_->state, options_.population);
  AttachAnswers(*host_, *simulatedGame_);
  host_->AddTickHook([this] {
    simulatedGame_->Step();
    population_->Step();
  });
  if (options_.everyTick)
    host_->AddTickHook([this] { options_.everyTick(*simulatedGame_, *host_); });
  // Keys are pressed within the tick, before the plugin's pass, so that the
  // pass finds the release fresh at any frame rate.
  if (!options_.keys.empty()) {
    switchLog_ = std::make_unique<LogFollower>(LogPath(), logStart_);
    host_->AddTickHook([this] {
      if (SwitchMayBeTold()) FollowSwitches(simulatedGame_->state.Tick() - 1);
      statsBeforePass_ = simulatedGame_->record.Stats();
      wildHorsesBeforePass_ = simulatedGame_->state.Counts().wildHorseEvents;
      PressKeys();
    });
  }

  PluginModule module(options_.modulePath);
  if (!module.Loaded()) {
    error_ = "cannot load the plugin module " + options_.modulePath + ": " + module.Error();
    game_->Leave();
    return false;
  }
  host_->StartRegisteredScript();
  const uint64_t total = TotalTicks();
  size_t edit = 0;
  auto editTick = [this](const SettingsEdit& e) {
    return static_cast<uint64_t>(std::llround(e.minutes * 60.0 * options_.game.fps));
  };
  for (uint64_t done = 0; done < total;) {
    if (options_.interrupt != nullptr && *options_.interrupt != 0) {
      interrupted_ = true;
      break;
    }
    for (; edit < options_.edits.size() && editTick(options_.edits[edit]) <= done; ++edit)
      SaveEdit(options_.edits[edit], done);
    uint64_t until = total;
    if (edit < options_.edits.size()) until = std::min(until, editTick(options_.edits[edit]));
    if (followingEdit_) {
      // One pass at a time until the plugin tells of the edit.
      RunMark beforePass{done, simulatedGame_->record.Stats(), logLinesFollowed_};
      host_->RunTicks(1);
      ++done;
      FollowEdit(beforePass);
      if (progress && (done % kProgressEvery == 0 || done == total)) progress(done, total);
      continue;
    }
    uint64_t chunk = std::min(kProgressEvery, until - done);
    host_->RunTicks(chunk);
    done += chunk;
    if (progress) progress(done, total);
  }
  // An edit whose time rounds to the run's last tick is saved as the run
  // ends, so that it is told as one the plugin never looked at.
  for (; !interrupted_ && edit < options_.edits.size(); ++edit)
    SaveEdit(options_.edits[edit], total);
  if (!options_.keys.empty()) FollowSwitches(simulatedGame_->state.Tick());
  pluginStopped_ = host_->ScriptFinished();
  simulatedGame_->Finish();
  module.Unload();
  game_->Leave();
  return true;
}

// Saved as an editor saves it, its last-write time moved on by the game time
// since the last save (at least a second): a run goes faster than the file
// system's clock, and the plugin tells an edit by the file's time and size.
void Simulation::SaveEdit(const SettingsEdit& edit, uint64_t tick) {
  uint64_t since = editMarks_.empty() ? 0 : editMarks_.back().saved.tick;
  editMarks_.push_back({{tick, simulatedGame_->record.Stats(), RunLog().size()}, std::nullopt});
  std::error_code noLog;
  logFollowed_ = std::filesystem::file_size(LogPath(), noLog);
  if (noLog) logFollowed_ = 0;
  logLinesFollowed_ = editMarks_.back().saved.logLines;
  logPartial_.clear();
  followingEdit_ = true;
  std::filesystem::path file = game_->PluginFolder() / "Horses.dat";
  std::error_code error;
  std::filesystem::file_time_type before = std::filesystem::last_write_time(file, error);
  game_->WriteSettings(edit.bytes);
  if (error) return;
  auto seconds = static_cast<int64_t>(static_cast<double>(tick - since) / options_.game.fps);
  std::filesystem::last_write_time(
      file, before + std::chrono::seconds(std::max<int64_t>(1, seconds)), error);
}

void Simulation::PressKeys() {
  uint64_t tick = simulatedGame_->state.Tick();
  for (; nextKey_ < options_.keys.size(); ++nextKey_) {
    const KeyPress& key = options_.keys[nextKey_];
    if (static_cast<uint64_t>(std::llround(key.minutes * 60.0 * options_.game.fps)) > tick) break;
    host_->SendKey(key.code, false);
    host_->SendKey(key.code, true, true);
    lastPress_ = {tick, host_->TickCountMs()};
  }
}

// The plugin tells a switch in a pass that finds a key's release fresh (up to
// 100 ms of the tick count after it, while the count moves on), in a pass
// that read Horses.dat again, and it shows each as a notification. The log is
// read after such passes only: reading it costs a call to the system.
bool Simulation::SwitchMayBeTold() {
  constexpr uint64_t kPressTicks = 4;  // passes that may find a release fresh, and more
  constexpr uint32_t kPressMs = 250;
  bool may = false;
  size_t shown = simulatedGame_->record.Notifications().size();
  may |= shown != notificationsSeen_;
  notificationsSeen_ = shown;
#ifdef _WIN32
  may = true;  // the Windows host sees no open of a file
#else
  uint64_t opens = host_->FileOpenTries();
  may |= opens != fileOpensSeen_;
  fileOpensSeen_ = opens;
#endif
  if (lastPress_) {
    uint64_t ticks = simulatedGame_->state.Tick() - lastPress_->first;
    uint32_t ms = host_->TickCountMs() - lastPress_->second;
    if (ticks <= kPressTicks || ms <= kPressMs) {
      may = true;
    } else {
      lastPress_.reset();
    }
  }
  return may;
}

// Reads what the last pass added to the log; a switch it tells is marked at
// that pass, with the figures from before it.
void Simulation::FollowSwitches(uint64_t passTick) {
  switchLog_->Poll();
  for (std::string line; switchLog_->NextLine(line);) {
    common::PluginLogLine said = common::ReadPluginLogLine(common::SplitLogLine(line).message);
    if (said.kind == common::PluginLogKind::kSpawningPaused ||
        said.kind == common::PluginLogKind::kSpawningResumed) {
      switchMarks_.push_back({passTick, said.kind == common::PluginLogKind::kSpawningResumed,
                              std::string(said.subject), statsBeforePass_, wildHorsesBeforePass_,
                              switchLogLines_});
    }
    ++switchLogLines_;
  }
}

// Reads the lines the last pass added to the log. A line on the edit marks
// the pass; the plugin's last word on it is a file taken, or one kept for a
// reason that stays until the file is saved again (a file caught half-saved
// or held is read again later).
void Simulation::FollowEdit(const RunMark& beforePass) {
  if (host_->ScriptFinished()) {
    followingEdit_ = false;
    return;
  }
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(LogPath(), error);
  if (error || size <= logFollowed_) return;
  std::ifstream in(LogPath(), std::ios::binary);
  in.seekg(static_cast<std::streamoff>(logFollowed_));
  std::string added(size - logFollowed_, '\0');
  in.read(added.data(), static_cast<std::streamsize>(added.size()));
  added.resize(static_cast<size_t>(in.gcount()));
  logFollowed_ += added.size();
  logPartial_ += added;
  for (size_t end; (end = logPartial_.find('\n')) != std::string::npos;) {
    std::string line = logPartial_.substr(0, end);
    logPartial_.erase(0, end + 1);
    std::string_view message = common::SplitLogLine(line).message;
    ++logLinesFollowed_;
    common::PluginLogKind kind = common::ReadPluginLogLine(message).kind;
    if (kind != common::PluginLogKind::kSettingsReadAgain &&
        kind != common::PluginLogKind::kSettingsKept)
      continue;
    editMarks_.back().told = beforePass;
    if (message != kSettingsKeptHalfSaved && message != kSettingsKeptUnopened)
      followingEdit_ = false;
  }
}

std::vector<std::string> Simulation::RunLog() const {
  std::vector<std::string> lines;
  std::ifstream in(LogPath(), std::ios::binary);
  if (!in) return lines;
  in.seekg(static_cast<std::streamoff>(logStart_));
  std::string line;
  while (std::getline(in, line)) lines.push_back(std::move(line));
  return lines;
}

std::string Simulation::LogTail(size_t count) const {
  std::vector<std::string> lines = RunLog();
  std::string tail;
  for (size_t i = lines.size() - std::min(count, lines.size()); i < lines.size(); ++i)
    tail += lines[i] + "\n";
  return tail;
}

}  // namespace tamberlo::sim
