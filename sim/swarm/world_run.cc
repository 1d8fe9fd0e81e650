#include "sim/swarm/world_run.h"

#ifndef _WIN32
#include <boost/context/fiber.hpp>
#include <boost/context/fixedsize_stack.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "core/containment.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "host/natives.h"
#include "log/log.h"
#include "sim/model/settings_model.h"
#include "sim/run/log_follower.h"
#include "sim/run/simulation.h"
#include "sim/swarm/plugin_heap.h"

namespace tamberlo::sim {
namespace {

namespace fs = std::filesystem;
using common::PluginLogKind;

const fs::path kSettings = fs::path(kPluginFolder) / kSettingsFileName;
const fs::path kLog = fs::path(kPluginFolder) / kLogFileName;
// Where the log waits while it cannot be written.
const fs::path kLogAside = fs::path(kPluginFolder) / "Log.log.aside";

bool IsCreationFault(const ScheduledFault& f) {
  return f.kind == FaultKind::kNativeAnswersZero &&
         (f.native == 0 || f.native == natives::kCreatePed);
}

// `bytes` made `size` long: cut after the last line that fits, then filled
// with line breaks (empty lines, which read as nothing).
std::string FitToSize(const std::string& bytes, uintmax_t size) {
  std::string fitted = bytes;
  if (fitted.size() > size) {
    size_t cut = size == 0 ? std::string::npos : fitted.rfind('\n', size - 1);
    fitted.resize(cut == std::string::npos ? size : cut + 1);
  }
  fitted.append(size - fitted.size(), '\n');
  return fitted;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What the plugin can tell of Horses.dat: its stamp, its bytes and whether
// another program holds it.
struct FileState {
  bool present = false;
  fs::file_time_type time{};
  uintmax_t size = 0;
  std::optional<std::string> bytes;
  bool held = false;

  bool operator==(const FileState& other) const {
    return present == other.present && time == other.time && size == other.size &&
           bytes == other.bytes && held == other.held;
  }
};

#ifndef _WIN32
// The model of the plugin, on a fiber of its own, reads the trace while the
// world runs: it is handed what the plugin asked since the last time, reads
// it to its end and waits for more, and the trace is emptied for the next.
// So a world's trace never holds more than a stretch of it.
class ModelFeed {
 public:
  explicit ModelFeed(PluginTrace& trace) : trace_(trace) {
    input_.trace = &trace_;
    // Once the run is over, the last of the trace has been handed over.
    input_.more = [this] {
      if (over_) return false;
      caller_ = std::move(caller_).resume();
      return true;
    };
  }

  // The trace has grown: the model reads it all.
  void Feed() {
    if (!started_) {
      started_ = true;
      model_ = boost::context::fiber(std::allocator_arg, boost::context::fixedsize_stack(kStack),
                                     [this](boost::context::fiber&& caller) {
                                       caller_ = std::move(caller);
                                       verdict_ = model::JudgeByModel(input_);
                                       return std::move(caller_);
                                     });
    }
    if (model_) model_ = std::move(model_).resume();
    trace_.Clear();
  }

  // The run is over: the model reads the rest and holds the log against its own.
  model::ModelVerdict Finish(const std::vector<std::string>& log,
                             const std::vector<std::pair<uint64_t, uint64_t>>& logDown) {
    input_.log = &log;
    input_.logDown = &logDown;
    over_ = true;
    Feed();
    return verdict_;
  }

 private:
  static constexpr size_t kStack = 512 * 1024;

  PluginTrace& trace_;
  model::ModelInput input_;
  boost::context::fiber model_;
  boost::context::fiber caller_;
  bool started_ = false;
  bool over_ = false;
  model::ModelVerdict verdict_;
};
#else
// The Windows runner runs the DLL's side of a world, whose trace the Linux
// swarm compares; the model judges the Linux module's run alone (the host
// there records the plugin's file opens). The changes noted are dropped.
class ModelFeed {
 public:
  explicit ModelFeed(PluginTrace& trace) : trace_(trace) {}
  void Feed() { trace_.Clear(); }
  model::ModelVerdict Finish(const std::vector<std::string>& /*log*/,
                             const std::vector<std::pair<uint64_t, uint64_t>>& /*logDown*/) {
    trace_.Clear();
    return {};
  }

 private:
  PluginTrace& trace_;
};
#endif

// Carries out the plan while the world runs, one tick at a time, and follows
// the plugin's log while it has an edit of Horses.dat to answer.
class WorldDriver {
 public:
  // `seesOpens`: the host tells of the plugin's opens of a file, so that a save
  // can land while the plugin reads it.
  WorldDriver(const WorldPlan& plan, WorldRecord& record, bool seesOpens)
      : plan_(plan), record_(record), seesOpens_(seesOpens) {
    onDisk_ = plan.settings;
    trace_.entries.reserve(2 * kFeedEvery);
    trace_.args.reserve(2 * kFeedEvery);
  }
  ~WorldDriver() { CloseLog(); }
  WorldDriver(const WorldDriver&) = delete;
  WorldDriver& operator=(const WorldDriver&) = delete;

  void Tick(SimulatedGame& game, TestHost& host) {
#ifndef _WIN32
    if (host_ == nullptr && seesOpens_) {
      // A save armed to land while the plugin reads the file.
      host.BeforeFileOpen([this] { SaveWhileRead(); });
    }
#endif
    host_ = &host;
    game_ = &game;
    if (!traced_) {
      // From the first tick, before the plugin's script first runs.
      traced_ = true;
#ifndef _WIN32
      host.SetTrace(&trace_);
#endif
      NoteFile();
    }
    if (trace_.entries.size() >= kFeedEvery) feed_.Feed();
    uint64_t now = game.state.Tick();
    // A reload is told in a pass that read Horses.dat, and is read right
    // after it; the other lines wait until they are counted.
    bool opened = PassOpenedAFile(host);
    if (opened && following_ && !host.ScriptFinished()) Follow(game, now);
    // The time the plugin's loop ran since the change: a pass that waits for
    // a model holds the loop, and its looks, for a while.
    uint64_t passes = game.record.Stats().passes;
    if (passes != lastPasses_) runningMs_ += host.TickCountMs() - lastTickMs_;
    lastPasses_ = passes;
    lastTickMs_ = host.TickCountMs();
    JudgeIfSettled(now);
    SwitchFaults(game, host, now);
    if (!started_) record_.logDownAtStartUp = logDown_ > 0;  // before the plugin's first pass
    started_ = true;
    for (; nextOp_ < plan_.fileOps.size() && plan_.fileOps[nextOp_].tick <= now; ++nextOp_)
      Apply(plan_.fileOps[nextOp_], now);
    if (gone_ > 0) {
      for (const QueuedEvent& event : game.state.Queue()) {
        if (GameState::IsPedCreated(event) && event.ped != game.state.PlayerPed())
          game.state.RemovePed(event.ped);
      }
      // ...and the wild horse of a creation that waits for its model.
      const std::optional<PluginRecord::Attempt>& attempt = game.record.OpenAttempt();
      if (attempt && attempt->cause != 0 && attempt->cause != game.state.PlayerPed())
        game.state.RemovePed(attempt->cause);
    }
    if (following_) {
      before_ = game.record.Stats();
      notifications_ = game.record.Notifications().size();
    }
  }

  model::ModelVerdict Judge(const std::vector<std::string>& log,
                            const std::vector<std::pair<uint64_t, uint64_t>>& logDown) {
    return feed_.Finish(log, logDown);
  }

  // The run is over: the last pass's lines are read, and faults that hold
  // files end, so the folder is whole. (The heap is not measured then: the
  // module is gone.)
  void Finish(const SimulatedGame& game, uint64_t end) {
    armed_ = nullptr;
    // Every line, for what the plugin said of the file after it settled.
    measureHeap_ = false;
    Follow(game, end);
    if (!record_.settledFiles.empty() && !settledPending_)
      record_.settledFiles.back().endLine = logLines_;
    CloseLog();
    std::error_code ignored;
    if (logDownSince_) {
      fs::remove_all(kLog, ignored);
      fs::rename(kLogAside, kLog, ignored);
    }
    held_ = false;  // a held file stays whole where it is
    if (logDownSince_) record_.logDown.emplace_back(*logDownSince_, UINT64_MAX);
  }

 private:
  void SwitchFaults(SimulatedGame& game, TestHost& host, uint64_t now) {
    bool changed = false;
    for (size_t i = 0; i < plan_.faults.size(); ++i) {
      const ScheduledFault& f = plan_.faults[i];
      bool on = f.on <= now && now < f.off;
      if (on == (active_.count(i) != 0)) continue;
      changed = true;
      if (on) {
        active_.insert(i);
        Start(f, game, now);
      } else {
        active_.erase(i);
        Stop(f, now);
      }
    }
    if (!changed) return;
    // The faults that share one switch of the world take the latest one on.
    const ScheduledFault* native = nullptr;
    const ScheduledFault* frame = nullptr;
    int32_t surplus = 0;
    int load = 0;
    bool atTheChance = false;
    gone_ = 0;
    for (size_t i : active_) {
      const ScheduledFault& f = plan_.faults[i];
      switch (f.kind) {
        case FaultKind::kNativeAnswersZero:
          native = &f;
          break;
        case FaultKind::kWildFrameTimes:
          frame = &f;
          break;
        case FaultKind::kWrongEventCount:
          surplus += f.amount;
          break;
        case FaultKind::kModelsSlow:
          if (load != GameState::kNeverLoads) load = std::max(load, f.amount);
          break;
        case FaultKind::kModelsNeverLoad:
          load = GameState::kNeverLoads;
          break;
        case FaultKind::kEntitiesGone:
          ++gone_;
          break;
        case FaultKind::kDrawAtTheChance:
          atTheChance = true;
          break;
        default:
          break;
      }
    }
    if (native != nullptr) {
      host.SetFault(NativeFault::Always(native->native));
    } else {
      host.ClearFault();
    }
    game.state.SetFrameValue(frame != nullptr ? frame->frame : game.state.FrameSeconds());
    game.state.SetEventCountSurplus(surplus);
    game.state.streaming.SetLoadFault(load);
    game.state.SetChanceDraw(atTheChance ? ChanceDraw() : std::nullopt);
  }

  // The draw whose RandomFloat equals the spawn_frequency of the file on
  // disk, where there is one (0.5, 0.25, 0...); else the nearest.
  std::optional<int32_t> ChanceDraw() const {
    model::ModelSettings::Frequency f = model::ModelSettings::Read(onDisk_).SpawnFrequency();
    if (f.failure != nullptr || !(f.value >= 0.0f && f.value < 1.0f)) return std::nullopt;
    auto near = static_cast<int32_t>(std::lround(f.value * 10000.0f));
    for (int32_t draw : {near, near - 1, near + 1}) {
      if (draw >= 0 && draw < 10000 && static_cast<float>(draw) * 0.0001f == f.value) return draw;
    }
    return near;
  }

  void Start(const ScheduledFault& f, SimulatedGame& game, uint64_t now) {
    if (IsCreationFault(f)) record_.creationFailing.emplace_back(now, f.off);
    if (f.kind == FaultKind::kRandomOutOfRange) {
      game.state.QueueRandomInts({1000000, -1, std::numeric_limits<int32_t>::max(), -7, 2});
      game.state.QueueRandomFloats(
          {5.5f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 1.5f, -0.0f});
    }
    if (f.kind == FaultKind::kLogUnwritable && logDown_ == 0) CatchUp(now);
    if (f.kind == FaultKind::kLogUnwritable && logDown_++ == 0) {
      logDownSince_ = now;
      logDownSinceChange_ = true;
      CloseLog();
      std::error_code ignored;
      fs::rename(kLog, kLogAside, ignored);
      fs::create_directory(kLog, ignored);
    }
  }

  void Stop(const ScheduledFault& f, uint64_t now) {
    if (f.kind == FaultKind::kLogUnwritable && --logDown_ == 0) {
      CloseLog();
      std::error_code ignored;
      fs::remove_all(kLog, ignored);
      if (fs::exists(kLogAside, ignored)) fs::rename(kLogAside, kLog, ignored);
      record_.logDown.emplace_back(*logDownSince_, now);
      logDownSince_.reset();
    }
  }

  // Horses.dat as it stands now, into the trace, between what the plugin
  // asks; `atOpen`: changed as the plugin opened a file.
  void NoteFile(bool atOpen = false) {
    TraceEntry& entry =
        trace_.Add(TraceEntry::Kind::kFile, host_->TickNumber(), host_->TickCountMs());
    entry.held = held_;
    entry.atOpen = atOpen;
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(kSettings, error);
    if (error) return;
    entry.present = true;
    entry.through = written.time_since_epoch().count();
    uintmax_t size = fs::file_size(kSettings, error);
    entry.results[0] = error ? UINT64_MAX : static_cast<uint64_t>(size);
    std::ifstream in(kSettings, std::ios::binary);
    trace_.SetText(
        entry, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }

  // Saved as an editor saves it, its last-write time moved on by at least a
  // second: a run goes faster than the file system's clock. Its time is set
  // in whole seconds, as the Windows C runtime reads it: the Linux module,
  // which reads finer, and the DLL then see the same saves. A save within
  // the second of the last one, of another size, keeps its time, as the file
  // clock's whole seconds do: only its size tells it.
  void Save(const std::string& bytes, uint64_t now, bool sameSecond = false) {
    ReleaseSettings();
    std::error_code error;
    fs::file_time_type before = fs::last_write_time(kSettings, error);
    bool keepTime = sameSecond && !error && bytes.size() != onDisk_.size();
    {
      std::ofstream out(kSettings, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    onDisk_ = bytes;
    std::error_code ignored;
    if (error) {
      // Saved anew (after a removal): now, in whole seconds.
      fs::file_time_type written = fs::last_write_time(kSettings, ignored);
      fs::last_write_time(kSettings, std::chrono::floor<std::chrono::seconds>(written), ignored);
      return;
    }
    if (keepTime) {
      fs::last_write_time(kSettings, before, ignored);
      lastSave_ = now;
      return;
    }
    auto seconds = static_cast<int64_t>(static_cast<double>(now - lastSave_) / plan_.fps);
    fs::last_write_time(kSettings,
                        std::chrono::floor<std::chrono::seconds>(before) +
                            std::chrono::seconds(std::max<int64_t>(1, seconds)),
                        ignored);
    lastSave_ = now;
  }

  // Saved under the stamp of the file there: its time and size kept, in
  // place or (`replace`) as a new file, as a copy is made. With no file
  // there, a plain save.
  void SaveKeepingStamp(const std::string& bytes, bool replace, uint64_t now) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(kSettings, error);
    uintmax_t size = error ? 0 : fs::file_size(kSettings, error);
    if (error) {
      Save(bytes, now);
      return;
    }
    ReleaseSettings();
    std::string fitted = FitToSize(bytes, size);
    if (replace) fs::remove(kSettings, error);
    WriteFile(kSettings, fitted);
    fs::last_write_time(kSettings, time, error);
    onDisk_ = fitted;
  }

  // Written as an editor writes the file it has just emptied, in the same
  // second: the time kept, the size its own.
  void WriteBack(const std::string& bytes, uint64_t now) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(kSettings, error);
    if (error) {
      Save(bytes, now);
      return;
    }
    ReleaseSettings();
    WriteFile(kSettings, bytes);
    fs::last_write_time(kSettings, time, error);
    onDisk_ = bytes;
  }

  // Written beside the file, then renamed over it.
  void SaveByRename(const FileOp& op, uint64_t now) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(kSettings, error);
    uintmax_t size = error ? 0 : fs::file_size(kSettings, error);
    bool keep = op.keepStamp && !error;
    std::string bytes = keep ? FitToSize(op.bytes, size) : op.bytes;
    fs::path beside = kSettings;
    beside += ".new";
    WriteFile(beside, bytes);
    if (!error) {
      auto seconds = static_cast<int64_t>(static_cast<double>(now - lastSave_) / plan_.fps);
      fs::last_write_time(
          beside, keep ? time : time + std::chrono::seconds(std::max<int64_t>(1, seconds)), error);
      if (!keep) lastSave_ = now;
    }
    ReleaseSettings();
    fs::rename(beside, kSettings, error);
    onDisk_ = bytes;
  }

  // The plugin is about to open a file: an armed save lands now.
  void SaveWhileRead() {
    if (armed_ == nullptr || game_ == nullptr) return;
    const FileOp& op = *std::exchange(armed_, nullptr);
    uint64_t now = game_->state.Tick();
    FileState before = StateOfFile();
    if (op.keepStamp) {
      SaveKeepingStamp(op.bytes, false, now);
    } else {
      Save(op.bytes, now);
    }
    NoteFile(true);
    FileState after = StateOfFile();
    if (after == before) return;
    if (after.bytes) record_.saved.emplace_back(now, *after.bytes);
    Changed(now, op.what);
  }

  FileState StateOfFile() const {
    FileState state;
    std::error_code error;
    state.time = fs::last_write_time(kSettings, error);
    if (error) return state;
    state.present = true;
    state.size = fs::file_size(kSettings, error);
    state.bytes = ReadFileBytes(kSettings);
    state.held = held_;
    return state;
  }

  // Horses.dat changed: judged once it has stayed so for kSettledFileMs.
  void Changed(uint64_t now, const std::string& what) {
    // The lines up to now.
    if (!following_ && game_ != nullptr) Follow(*game_, now);
    CatchUp(now);
    if (!record_.settledFiles.empty() && !settledPending_)
      record_.settledFiles.back().endLine = logLines_;
    changedAt_ = now;
    runningMs_ = 0;
    changeLine_ = logLines_;
    change_ = what;
    settledPending_ = true;
    logDownSinceChange_ = logDown_ > 0;
    if (!following_ && game_ != nullptr) {
      following_ = true;
      before_ = game_->record.Stats();
      notifications_ = game_->record.Notifications().size();
    }
  }

  void JudgeIfSettled(uint64_t now) {
    if (!settledPending_ || runningMs_ < kSettledFileMs) return;
    CatchUp(now);
    settledPending_ = false;
    SettledFile settled;
    settled.changedAt = changedAt_;
    settled.tick = now;
    settled.change = change_;
    FileState state = StateOfFile();
    if (state.present) settled.bytes = state.bytes.value_or("");
    settled.held = held_;
    settled.inUse = record_.reloads.empty() ? plan_.settings : record_.reloads.back().bytes;
    settled.changeLine = changeLine_;
    settled.checkLine = settled.endLine = logLines_;
    settled.judged = !logDownSinceChange_ && logDown_ == 0 && !host_->ScriptFinished();
    record_.settledFiles.push_back(settled);
    // What the plugin says of the file from now to its next change is read
    // then, or at the run's end.
    following_ = false;
  }

  void ReleaseSettings() {
    if (!held_) return;
    host_->HoldFile(kSettings.generic_string(), false);
    held_ = false;
  }

  void Apply(const FileOp& op, uint64_t now) {
    CatchUp(now);  // what the plugin said of the file before this op
    std::error_code ignored;
    armed_ = nullptr;  // a save armed to land in a read the plugin never made
    FileState before = StateOfFile();
    switch (op.kind) {
      case FileOpKind::kSave:
        if (op.bytes.empty()) emptied_ = onDisk_;
        Save(op.bytes, now, op.what == "saved again within a second");
        break;
      case FileOpKind::kSaveSameStamp:
        SaveKeepingStamp(op.bytes, false, now);
        break;
      case FileOpKind::kCopyKeepingStamp:
        SaveKeepingStamp(op.bytes, true, now);
        break;
      case FileOpKind::kSaveWhileRead:
        if (seesOpens_) {
          armed_ = &op;
        } else if (op.keepStamp) {  // saved at its tick
          SaveKeepingStamp(op.bytes, false, now);
        } else {
          Save(op.bytes, now);
        }
        break;
      case FileOpKind::kSaveByRename:
        SaveByRename(op, now);
        break;
      case FileOpKind::kWriteBack:
        WriteBack(op.bytes.empty() ? emptied_ : op.bytes, now);
        break;
      case FileOpKind::kRemove:
        ReleaseSettings();
        if (fs::remove(kSettings, ignored)) removed_ = onDisk_;
        break;
      case FileOpKind::kRestore:
        if (removed_) Save(*removed_, now);
        removed_.reset();
        break;
      case FileOpKind::kHold:
        // As another program holds it on Windows: its time and size stay,
        // the plugin's opens fail until it is let go.
        if (held_ || !fs::exists(kSettings, ignored)) break;
        host_->HoldFile(kSettings.generic_string(), true);
        held_ = true;
        break;
      case FileOpKind::kRelease:
        ReleaseSettings();
        break;
    }
    lastOp_ = &op;
    NoteFile();
    measureNextReload_ = true;
    FileState after = StateOfFile();
    if (after == before) return;
    if (after.bytes) record_.saved.emplace_back(now, *after.bytes);
    Changed(now, op.what);
  }

  // The log is let go while it is moved aside (Windows moves no open file).
  void CloseLog() {
    log_.Close();
  }

  // Whether the plugin tried to open a file since the last tick. The Windows
  // host sees no open: every pass may have read the file there.
  bool PassOpenedAFile([[maybe_unused]] const TestHost& host) {
#ifdef _WIN32
    return true;
#else
    uint64_t tries = host.FileOpenTries();
    bool opened = tries != openTries_;
    openTries_ = tries;
    return opened;
#endif
  }

  // The lines through the last pass, read before the record counts them or
  // the world changes what they are held against.
  void CatchUp(uint64_t now) {
    if (following_ && game_ != nullptr && !host_->ScriptFinished()) Follow(*game_, now);
  }

  // Reads what the plugin added to its log in the last pass.
  void Follow(const SimulatedGame& game, uint64_t now) {
    if (logDown_ > 0) return;
    log_.Poll();
    Reload* taken = nullptr;
    for (std::string line; log_.NextLine(line);) {
      size_t index = logLines_++;
      common::LogLine split = common::SplitLogLine(line);
      common::PluginLogLine read = common::ReadPluginLogLine(split.message);
      if (read.kind == PluginLogKind::kSettingsReadAgain) {
        Reload reload;
        reload.tick = now - 1;
        reload.bytes = onDisk_;
        reload.before = before_;
        reload.logLine = index;
        if (measureHeap_ && measureNextReload_) reload.heapBlocks = PluginHeapBlocks();
        measureNextReload_ = false;
        reload.notifiedBefore = notifications_ > 0;
        reload.notifiedInPass = game.record.Notifications().size() != notifications_;
        record_.reloads.push_back(reload);
        taken = &record_.reloads.back();
      } else if (read.kind == PluginLogKind::kHorseCreated ||
                 read.kind == PluginLogKind::kNoModel) {
        if (taken != nullptr) taken->creationInPass = true;
      } else if (read.kind == PluginLogKind::kSettingsKept) {
        bool malformed = std::string_view(split.message) == kSettingsKeptMalformed;
        if (malformed && lastOp_ != nullptr)
          record_.malformedKept.push_back({onDisk_, lastOp_->what, true});
        if (malformed || std::string_view(split.message) == kSettingsKeptGone)
          measureNextReload_ = false;
      }
    }
  }

  const WorldPlan& plan_;
  WorldRecord& record_;
  SimulatedGame* game_ = nullptr;
  const FileOp* armed_ = nullptr;  // to be saved at the plugin's next open
  bool seesOpens_ = false;
  std::string emptied_;  // what the file held before it was last emptied
  // The last change of Horses.dat, until it is judged.
  bool settledPending_ = false;
  uint64_t changedAt_ = 0;
  uint64_t runningMs_ = 0;  // of the tick count, in ticks whose pass the plugin finished
  uint64_t lastPasses_ = 0;
  uint32_t lastTickMs_ = 0;
  size_t changeLine_ = 0;
  std::string change_;
  bool logDownSinceChange_ = false;
  static constexpr size_t kFeedEvery = 1024;  // entries the model reads at a time

  PluginTrace trace_;
  ModelFeed feed_{trace_};
  bool traced_ = false;
  std::set<size_t> active_;
  size_t nextOp_ = 0;
  const FileOp* lastOp_ = nullptr;
  int gone_ = 0;
  int logDown_ = 0;
  std::optional<uint64_t> logDownSince_;
  bool held_ = false;
  TestHost* host_ = nullptr;            // the host of the ticks, set at the first
  bool started_ = false;                // the first tick has come
  std::optional<std::string> removed_;  // what a removal took away
  std::string onDisk_;
  uint64_t lastSave_ = 0;
  // Following the log.
  bool following_ = false;
  bool measureHeap_ = true;
  // The heap is measured at the first reload after an op, unless the plugin
  // first tells a malformed or gone file: the reloads that heap-flat holds
  // against each other.
  bool measureNextReload_ = false;
  LogFollower log_{kLog};
  uint64_t openTries_ = 0;
  size_t logLines_ = 0;
  PluginStats before_;
  size_t notifications_ = 0;
};

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    entries.push_back(entry.path().string());
  return entries;
}

}  // namespace

WorldRecord RunWorld(const WorldPlan& plan, const WorldRunOptions& options,
                     const FolderReview& review) {
  WorldRecord record;
  record.plan = plan;
  {
    SimulationOptions sim;
    sim.minutes = plan.minutes;
    sim.game.seed = plan.seed;
    sim.game.fps = plan.fps;
    sim.population = plan.population;
    sim.settings = plan.settings;
    sim.keys = plan.keys;
    sim.keepGameDir = options.keep;
    sim.modulePath = options.modulePath;
    // The Windows host cannot step into the DLL's own opens of a file: in a
    // world that both builds run, a save meant to land in a read is made at
    // its tick, on both.
#ifdef _WIN32
    const bool seesOpens = false;
#else
    const bool seesOpens = !options.onHostEvent;
#endif
    WorldDriver driver(plan, record, seesOpens);
    sim.everyTick = [&driver, &options](SimulatedGame& game, TestHost& host) {
      driver.Tick(game, host);
      if (options.everyTick) options.everyTick(game, host);
    };
    sim.onHostEvent = options.onHostEvent;
    Simulation simulation(sim);
    auto start = std::chrono::steady_clock::now();
    // The plugin's log is followed from its start: the driver counts lines
    // from the first one of this run.
    bool ran = simulation.Run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
      std::error_code ignored;
      fs::path previous = fs::current_path(ignored);
      fs::current_path(simulation.GamePath(), ignored);
      driver.Finish(simulation.Game(), simulation.Game().state.Tick() + 1);
      fs::current_path(previous, ignored);
    }
    if (!ran) {
      record.error = simulation.Error();
      return record;
    }
    record.pluginStopped = simulation.PluginStopped();
    record.log = simulation.RunLog();
    record.model = driver.Judge(record.log, record.logDown);
    record.figures = FiguresOf(simulation, wall);
    record.summary = SummaryTable(record.figures);
    record.json = FiguresJson(record.figures).dump(2);
    record.horses = simulation.Game().record.ExtraHorses();
    record.creationFailures = simulation.Game().record.Failures();
    record.eventsPastCount = simulation.Game().record.Stats().eventsPastCount;
    record.notifications = simulation.Game().record.Notifications();
    for (const ScreenText& shown : record.notifications) {
      if (shown.text.rfind(kFatal, 0) == 0) ++record.caughtShown;
    }
    record.gameFolder = simulation.GamePath().string();
    record.kept = options.keep;
    // The checker reviews the last run of an install: the game's program,
    // empty here, makes the world's folder one.
    if (review) {
      std::ofstream(simulation.GamePath() / "RDR2.exe", std::ios::binary);
      record.review = review(record.gameFolder);
    }
  }
  for (std::string& entry : Entries(options.tempFolder)) {
    if (!(options.keep && entry == record.gameFolder)) record.leftInTemp.push_back(entry);
  }
  return record;
}

}  // namespace tamberlo::sim
