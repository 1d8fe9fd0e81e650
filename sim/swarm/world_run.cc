#include "sim/swarm/world_run.h"

#include <boost/context/fiber.hpp>
#include <boost/context/fixedsize_stack.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "core/containment.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "host/natives.h"
#include "log/log.h"
#include "sim/run/simulation.h"
#include "sim/model/settings_model.h"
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

// Carries out the plan while the world runs, one tick at a time, and follows
// the plugin's log while it has an edit of Horses.dat to answer.
class WorldDriver {
 public:
  WorldDriver(const WorldPlan& plan, WorldRecord& record) : plan_(plan), record_(record) {
    onDisk_ = plan.settings;
    trace_.entries.reserve(2 * kFeedEvery);
    trace_.args.reserve(2 * kFeedEvery);
  }

  void Tick(SimulatedGame& game, TestHost& host) {
    host_ = &host;
    if (host.Trace() != &trace_) {
      // From the first tick, before the plugin's script first runs.
      host.SetTrace(&trace_);
      NoteFile();
    }
    if (trace_.entries.size() >= kFeedEvery) feed_.Feed();
    uint64_t now = game.state.Tick();
    if (following_ && !host.ScriptFinished()) Follow(game, now);
    SwitchFaults(game, host, now);
    for (; nextOp_ < plan_.fileOps.size() && plan_.fileOps[nextOp_].tick <= now; ++nextOp_)
      Apply(plan_.fileOps[nextOp_], game, now);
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
    if (following_) {
      measureHeap_ = false;
      Follow(game, end);
    }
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
    if (f.kind == FaultKind::kLogUnwritable && logDown_++ == 0) {
      logDownSince_ = now;
      std::error_code ignored;
      fs::rename(kLog, kLogAside, ignored);
      fs::create_directory(kLog, ignored);
    }
  }

  void Stop(const ScheduledFault& f, uint64_t now) {
    if (f.kind == FaultKind::kLogUnwritable && --logDown_ == 0) {
      std::error_code ignored;
      fs::remove_all(kLog, ignored);
      if (fs::exists(kLogAside, ignored)) fs::rename(kLogAside, kLog, ignored);
      record_.logDown.emplace_back(*logDownSince_, now);
      logDownSince_.reset();
    }
  }

  // Horses.dat as it stands now, into the trace, between what the plugin asks.
  void NoteFile() {
    TraceEntry& entry =
        trace_.Add(TraceEntry::Kind::kFile, host_->TickNumber(), host_->TickCountMs());
    entry.held = held_;
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(kSettings, error);
    if (error) return;
    entry.present = true;
    entry.through = written.time_since_epoch().count();
    uintmax_t size = fs::file_size(kSettings, error);
    entry.results[0] = error ? UINT64_MAX : static_cast<uint64_t>(size);
    std::ifstream in(kSettings, std::ios::binary);
    trace_.SetText(entry, std::string(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()));
  }

  // Saved as an editor saves it, its last-write time moved on by at least a
  // second: a run goes faster than the file system's clock.
  // A save within the second of the last one, of another size, keeps its
  // time, as the file clock's whole seconds do: only its size tells it.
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
    if (error) return;
    if (keepTime) {
      fs::last_write_time(kSettings, before, error);
      lastSave_ = now;
      return;
    }
    auto seconds = static_cast<int64_t>(static_cast<double>(now - lastSave_) / plan_.fps);
    fs::last_write_time(kSettings, before + std::chrono::seconds(std::max<int64_t>(1, seconds)),
                        error);
    lastSave_ = now;
  }

  void ReleaseSettings() {
    if (!held_) return;
    host_->HoldFile(kSettings.generic_string(), false);
    held_ = false;
  }

  void Apply(const FileOp& op, SimulatedGame& game, uint64_t now) {
    std::error_code ignored;
    switch (op.kind) {
      case FileOpKind::kSave:
        Save(op.bytes, now, op.what == "saved again within a second");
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
    if (!following_) {
      following_ = true;
      before_ = game.record.Stats();
      notifications_ = game.record.Notifications().size();
    }
  }

  // Reads what the plugin added to its log in the last pass.
  void Follow(const SimulatedGame& game, uint64_t now) {
    if (logDown_ > 0) return;
    std::error_code error;
    uintmax_t size = fs::file_size(kLog, error);
    if (error || size <= logRead_) return;
    std::ifstream in(kLog, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logRead_));
    std::string added(size - logRead_, '\0');
    in.read(added.data(), static_cast<std::streamsize>(added.size()));
    added.resize(static_cast<size_t>(in.gcount()));
    logRead_ += added.size();
    partial_ += added;
    Reload* taken = nullptr;
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      std::string line = partial_.substr(0, end);
      partial_.erase(0, end + 1);
      size_t index = logLines_++;
      common::LogLine split = common::SplitLogLine(line);
      common::PluginLogLine read = common::ReadPluginLogLine(split.message);
      if (read.kind == PluginLogKind::kSettingsReadAgain) {
        Reload reload;
        reload.tick = now - 1;
        reload.bytes = onDisk_;
        reload.before = before_;
        reload.logLine = index;
        if (measureHeap_) reload.heapBlocks = PluginHeapBlocks();
        reload.notifiedBefore = notifications_ > 0;
        reload.notifiedInPass = game.record.Notifications().size() != notifications_;
        record_.reloads.push_back(reload);
        taken = &record_.reloads.back();
        following_ = false;
      } else if (read.kind == PluginLogKind::kHorseCreated ||
                 read.kind == PluginLogKind::kNoModel) {
        if (taken != nullptr) taken->creationInPass = true;
      } else if (read.kind == PluginLogKind::kSettingsKept) {
        bool malformed = std::string_view(split.message) == kSettingsKeptMalformed;
        if (malformed && lastOp_ != nullptr)
          record_.malformedKept.push_back({onDisk_, lastOp_->what, true});
        if (malformed || std::string_view(split.message) == kSettingsKeptGone) following_ = false;
      }
    }
  }

  const WorldPlan& plan_;
  WorldRecord& record_;
  static constexpr size_t kFeedEvery = 4096;  // entries the model reads at a time

  PluginTrace trace_;
  ModelFeed feed_{trace_};
  std::set<size_t> active_;
  size_t nextOp_ = 0;
  const FileOp* lastOp_ = nullptr;
  int gone_ = 0;
  int logDown_ = 0;
  std::optional<uint64_t> logDownSince_;
  bool held_ = false;
  TestHost* host_ = nullptr;            // the host of the ticks, set at the first
  std::optional<std::string> removed_;  // what a removal took away
  std::string onDisk_;
  uint64_t lastSave_ = 0;
  // Following the log.
  bool following_ = false;
  bool measureHeap_ = true;
  uintmax_t logRead_ = 0;
  size_t logLines_ = 0;
  std::string partial_;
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
                     CheckerProcess& checker) {
  WorldRecord record;
  record.plan = plan;
  {
    SimulationOptions sim;
    sim.minutes = plan.minutes;
    sim.game.seed = plan.seed;
    sim.game.fps = plan.fps;
    sim.population = plan.population;
    sim.settings = plan.settings;
    sim.keepGameDir = options.keep;
    sim.modulePath = options.modulePath;
    WorldDriver driver(plan, record);
    sim.everyTick = [&driver](SimulatedGame& game, TestHost& host) { driver.Tick(game, host); };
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
    for (const ScreenText& shown : simulation.Game().record.Notifications()) {
      if (shown.text.rfind(kFatal, 0) == 0) ++record.caughtShown;
    }
    record.gameFolder = simulation.GamePath().string();
    record.kept = options.keep;
    // The checker reviews the last run of an install: the game's program,
    // empty here, makes the world's folder one.
    std::ofstream(simulation.GamePath() / "RDR2.exe", std::ios::binary);
    record.review = checker.OnGameFolder(record.gameFolder);
  }
  for (std::string& entry : Entries(options.tempFolder)) {
    if (!(options.keep && entry == record.gameFolder)) record.leftInTemp.push_back(entry);
  }
  return record;
}

}  // namespace tamberlo::sim
