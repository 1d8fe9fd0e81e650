#include "sim/run/simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "data/dict_data_file.h"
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
    logFollowed_ = logStart_;
    host_->AddTickHook([this] {
      FollowSwitches(simulatedGame_->state.Tick() - 1);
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
  uint64_t since = editMarks_.empty() ? 0 : editMarks_.back().tick;
  editMarks_.push_back({tick, simulatedGame_->record.Stats(), RunLog().size()});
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
  }
}

// Reads what the last pass added to the log; a switch it tells is marked at
// that pass, with the figures from before it.
void Simulation::FollowSwitches(uint64_t passTick) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(LogPath(), error);
  if (!error && size > logFollowed_) {
    std::ifstream in(LogPath(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logFollowed_));
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line not yet whole
      logFollowed_ += line.size() + 1;
      common::PluginLogLine said = common::ReadPluginLogLine(common::SplitLogLine(line).message);
      if (said.kind == common::PluginLogKind::kSpawningPaused ||
          said.kind == common::PluginLogKind::kSpawningResumed) {
        switchMarks_.push_back({passTick, said.kind == common::PluginLogKind::kSpawningResumed,
                                std::string(said.subject), statsBeforePass_, wildHorsesBeforePass_,
                                logLinesFollowed_});
      }
      ++logLinesFollowed_;
    }
  }
  statsBeforePass_ = simulatedGame_->record.Stats();
  wildHorsesBeforePass_ = simulatedGame_->state.Counts().wildHorseEvents;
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
