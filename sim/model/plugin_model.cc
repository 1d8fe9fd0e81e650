#include "sim/model/plugin_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "common/visible_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "horses/spawn_switch.h"
#include "host/natives.h"
#include "shared/key_names.h"
#include "shared/random.h"
#include "sim/model/settings_model.h"

namespace tamberlo::sim::model {
namespace {

// What the plugin must do, by the README's account of it. The figures are
// the model's own: a plugin that drifts from them parts from the model.
constexpr int32_t kCooldownAtStart = 10000;
constexpr int32_t kCooldownAfterSpawn = 30000;
constexpr int kModelWaits = 300;  // ticks a model may take to load
constexpr int32_t kDistanceLow = 3, kDistanceHigh = 10;
constexpr int32_t kDrawSteps = 10000;  // RandomFloat: RandomInt(0, 10000) * 0.0001f
constexpr float kDrawStep = 0.0001f;
constexpr const char* kEventPedCreated = "EVENT_PED_CREATED";
constexpr uint32_t kReleaseFreshMs = 100;  // a key's release counts this long
constexpr uint32_t kKeyboardKeys = 255;    // the handler keeps keys 0 to 254

const std::string& SettingsPath() {
  static const std::string path = std::string(kPluginFolder) + "/" + kSettingsFileName;
  return path;
}

struct Vec {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

const char* NativeName(NativeHash hash) {
  static const std::pair<NativeHash, const char*> names[] = {
      {natives::kPlayerPed, "PlayerPed"},
      {natives::kFrameTime, "FrameTime"},
      {natives::kEventCount, "EventCount"},
      {natives::kEventType, "EventType"},
      {natives::kEventData, "EventData"},
      {natives::kPedModelOf, "PedModelOf"},
      {natives::kIsHorseModel, "IsHorseModel"},
      {natives::kIsWildAnimal, "IsWildAnimal"},
      {natives::kEntityPosition, "EntityPosition"},
      {natives::kDistance, "Distance"},
      {natives::kRandomInt, "RandomInt"},
      {natives::kRandomFloat, "RandomFloat"},
      {natives::kNameHash, "NameHash"},
      {natives::kRequestModel, "RequestModel"},
      {natives::kModelLoaded, "ModelLoaded"},
      {natives::kCreatePed, "CreatePed"},
      {natives::kPedConfigFlag, "PedConfigFlag"},
      {natives::kPedOutfit, "PedOutfit"},
      {natives::kPedKeepTasks, "PedKeepTasks"},
      {natives::kReleasePed, "ReleasePed"},
      {natives::kTextValue, "TextValue"},
      {natives::kNotificationText, "NotificationText"},
      {natives::kNotificationMid, "NotificationMid"},
      {natives::kNotificationPost, "NotificationPost"},
  };
  for (const auto& [h, name] : names) {
    if (h == hash) return name;
  }
  return nullptr;
}

std::string HashName(NativeHash hash) {
  const char* name = NativeName(hash);
  return name != nullptr ? std::string(name) : fmt::format("0x{:016X}", hash);
}

// One argument the model expects: a 32-bit value exactly, a float near a
// value (positions the model computes itself), or anything (a pointer).
struct Want {
  enum How { kExact, kNear, kAny } how = kAny;
  uint32_t bits = 0;
  float value = 0.0f;

  std::string Text() const {
    switch (how) {
      case kExact:
        return std::to_string(static_cast<int32_t>(bits));
      case kNear:
        return fmt::format("~{:g}", value);
      case kAny:
        break;
    }
    return "*";
  }
};
Want I(int32_t v) {
  return {Want::kExact, static_cast<uint32_t>(v), 0.0f};
}
Want F(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return {Want::kExact, bits, v};
}
Want N(float v) {
  return {Want::kNear, 0, v};
}
Want Any() {
  return {};
}

bool Near(float got, float want) {
  if (std::isnan(got) || std::isnan(want)) return std::isnan(got) && std::isnan(want);
  if (std::isinf(got) || std::isinf(want)) return got == want;
  return std::fabs(got - want) <= 1e-3f + 1e-5f * std::fabs(want);
}

bool Fits(const PluginTrace& trace, const TraceEntry& e, size_t i, const Want& want) {
  switch (want.how) {
    case Want::kExact:
      return static_cast<uint32_t>(trace.Arg(e, i)) == want.bits;
    case Want::kNear:
      return Near(TraceEntry::FloatIn(trace.Arg(e, i)), want.value);
    case Want::kAny:
      break;
  }
  return true;
}

std::string Describe(const PluginTrace& trace, const TraceEntry& e) {
  switch (e.kind) {
    case TraceEntry::Kind::kWait:
      return fmt::format("scriptWait({})", e.through);
    case TraceEntry::Kind::kFileOpen:
      return fmt::format("opens {}{}", trace.Text(e), e.held ? " (held: it does not open)" : "");
    case TraceEntry::Kind::kFile:
      return "Horses.dat changed";
    case TraceEntry::Kind::kKey:
      return fmt::format("key {} {}", e.through, e.present ? "up" : "down");
    case TraceEntry::Kind::kNative:
      break;
  }
  std::string args;
  for (size_t i = 0; i < e.argCount; ++i) {
    if (i > 0) args += ", ";
    args += std::to_string(trace.IntArg(e, i));
  }
  if (e.textAt >= 0) args += " \"" + common::VisibleText(trace.Text(e), 120) + "\"";
  return fmt::format("{}({}) -> {}{}", HashName(e.hash), args, e.Int(),
                     e.failed ? " (failed by the host's fault)" : "");
}

// Where the model is, told only when it parts from the plugin.
struct Context {
  const char* what = "";
  int64_t a = 0, b = 0;
  std::string Text() const { return fmt::format(fmt::runtime(what), a, b); }
};

// The model parts from the plugin: what each did.
struct Parting {
  std::string plugin;
  std::string model;
};
// The trace is over: the run ended there.
struct TraceEnded {};
// A failure the model raises in a pass; the pass's containment reports it.
// No message: the model does not know its text (the standard library's).
struct ModelFailure {
  const char* message = nullptr;
};

// The last keyboard message of each key: when it came by the tick count and
// whether it was a release.
struct KeyMessage {
  uint32_t time = 0;
  bool up = false;
};

// The recorded trace, read in order; the changes to Horses.dat and the
// keyboard messages between the plugin's steps are applied to the model's
// view of the disk and of the keys as they come.
class Replay {
 public:
  Replay(const PluginTrace& trace, std::function<bool()> more)
      : trace_(trace), entries_(trace.entries), more_(std::move(more)) {}

  // The next entry of the plugin's: it stays valid only until the next call.
  const TraceEntry* Peek() {
    for (;;) {
      Apply();
      if (at_ < entries_.size()) return &entries_[at_];
      if (!more_ || !more_()) return nullptr;
      at_ = 0;
    }
  }
  TraceEntry Next() {
    const TraceEntry* e = Peek();
    if (e == nullptr) throw TraceEnded{};
    ++at_;
    tick_ = e->tick;
    // A save that landed as the plugin opened the file is on the disk now.
    Catch(looked_, lookedVersion_);
    Catch(soon_, soonVersion_);
    return *e;
  }
  // The file as the plugin's next step finds it when it looks before opening
  // anything: a save landing at its next open is not there yet.
  const DiskFile& Disk() {
    Peek();
    return looked_;
  }
  // The file as the plugin finds it in the tick after its last step, when
  // it takes a step there; the trace may end without one.
  const DiskFile& DiskNextTick() {
    Peek();
    return soon_;
  }
  uint64_t Tick() const { return tick_; }
  KeyMessage& Key(uint32_t key) { return keys_[key]; }

 private:
  void Apply() {
    for (; at_ < entries_.size(); ++at_) {
      const TraceEntry& e = entries_[at_];
      if (e.kind == TraceEntry::Kind::kKey) {
        if (e.through >= 0 && e.through < static_cast<int64_t>(kKeyboardKeys))
          keys_[static_cast<size_t>(e.through)] = {e.tickCount, e.present};
        continue;
      }
      if (e.kind != TraceEntry::Kind::kFile) return;
      disk_.present = e.present;
      disk_.held = e.held;
      disk_.written = e.through;
      disk_.size = static_cast<int64_t>(e.results[0]);
      disk_.bytes = trace_.Text(e);
      ++diskVersion_;
      if (!e.atOpen) Catch(looked_, lookedVersion_);
      if (!e.atOpen && e.tick <= tick_ + 1) Catch(soon_, soonVersion_);
    }
  }

  // A view of the disk brought to the file as it stands (copied only when
  // the file changed since: most steps change nothing).
  void Catch(DiskFile& view, uint64_t& version) {
    if (version == diskVersion_) return;
    view = disk_;
    version = diskVersion_;
  }

  const PluginTrace& trace_;
  const std::vector<TraceEntry>& entries_;
  std::function<bool()> more_;
  size_t at_ = 0;
  uint64_t tick_ = 0;
  DiskFile disk_;             // as it stands
  DiskFile looked_;           // before any save that lands at the plugin's next open
  DiskFile soon_;             // the same, of the tick after the last step's
  uint64_t diskVersion_ = 0;  // changes of disk_, and those each view has
  uint64_t lookedVersion_ = 0;
  uint64_t soonVersion_ = 0;
  KeyMessage keys_[kKeyboardKeys];
};

struct ExpectedLine {
  std::string text;
  bool anyFatal = false;  // a caught failure whose message the model cannot know
  uint64_t pass = 0;
  uint64_t tick = 0;
};

class PluginModel {
 public:
  explicit PluginModel(const ModelInput& input)
      : input_(input), trace_(*input.trace), replay_(*input.trace, input.more) {}

  ModelVerdict Run() {
    ModelVerdict verdict;
    std::optional<Parting> parting;
    try {
      if (Startup()) {
        verdict.judged = true;
        for (;;) Pass();
      } else {
        verdict.judged = true;
        const TraceEntry* after = replay_.Peek();
        if (after != nullptr)
          parting = Parting{Describe(trace_, *after),
                            "the script ended after \"" + std::string(kFailedToLoad) + "\""};
      }
    } catch (const TraceEnded&) {
    } catch (const Parting& p) {
      parting = p;
    }
    verdict.passes = pass_;
    verdict.spawns = spawns_;
    verdict.takes = takes_;
    std::string logParting = CompareLog(parting.has_value());
    if (parting) {
      verdict.parting =
          fmt::format("pass {} (tick {}, {}): the plugin called {}; the model: {}", pass_,
                      replay_.Tick(), context_.Text(), parting->plugin, parting->model);
      if (!logParting.empty()) verdict.parting += "\n    " + logParting;
    } else {
      verdict.parting = logParting;
    }
    return verdict;
  }

 private:
  // --- What the plugin asks ------------------------------------------------
  TraceEntry Expect(NativeHash hash, std::initializer_list<Want> wants,
                    const char* text = nullptr) {
    TraceEntry e = replay_.Next();
    bool fits = e.kind == TraceEntry::Kind::kNative && e.hash == hash && e.argCount == wants.size();
    size_t i = 0;
    for (const Want& want : wants) {
      if (fits && !Fits(trace_, e, i, want)) fits = false;
      ++i;
    }
    if (fits && text != nullptr && trace_.Text(e) != text) fits = false;
    if (!fits) {
      std::string args;
      for (const Want& want : wants) args += (args.empty() ? "" : ", ") + want.Text();
      if (text != nullptr) args += " \"" + common::VisibleText(text, 120) + "\"";
      throw Parting{Describe(trace_, e), fmt::format("{}({})", HashName(hash), args)};
    }
    return e;
  }

  void ExpectWait() {
    TraceEntry e = replay_.Next();
    if (e.kind != TraceEntry::Kind::kWait || e.through != 0)
      throw Parting{Describe(trace_, e), "scriptWait(0)"};
  }

  void Log(std::string text, bool anyFatal = false) {
    lines_.push_back({std::move(text), anyFatal, pass_, replay_.Tick()});
  }

  void Notify(const char* text) {
    TraceEntry wrap = Expect(natives::kTextValue, {I(10), Any(), Any()}, text);
    Expect(natives::kNotificationText, {I(static_cast<int32_t>(wrap.results[0]))});
    Expect(natives::kNotificationMid, {});
    Expect(natives::kNotificationPost, {});
  }

  // --- Start-up --------------------------------------------------------------
  // The player, the banner, a wait; the watch takes the file's stamp, then
  // the settings load (the bytes parsed are the version in use); a wait; then
  // the start-up objects, which the model does not follow, up to the first
  // pass.
  bool Startup() {
    context_ = {"start-up"};
    playerPed_ = Expect(natives::kPlayerPed, {}).Int();
    ExpectWait();
    // The stamp, then the read: nothing of the host's comes between them.
    const TraceEntry* next = replay_.Peek();
    DiskFile parsed = replay_.DiskNextTick();
    settings_ = ModelSettings::Read(parsed.bytes);
    if (!parsed.present || settings_.malformed) {
      Log(kFailedToLoad);
      return false;
    }
    if (next == nullptr) throw TraceEnded{};
    uint32_t now = next->tickCount;
    ExpectWait();
    for (const TraceEntry* e;
         (e = replay_.Peek()) != nullptr &&
         !(e->kind == TraceEntry::Kind::kNative && e->hash == natives::kPlayerPed);)
      replay_.Next();
    watch_.Start(now, parsed, parsed.bytes);
    cooldown_ = kCooldownAtStart;
    return true;
  }

  // --- One pass ----------------------------------------------------------------
  void Pass() {
    context_ = {"the pass's start"};
    TraceEntry player = Expect(natives::kPlayerPed, {});
    ++pass_;
    playerPed_ = player.Int();
    uint32_t now = player.tickCount;
    if (watch_.PassLooks(now)) LookAtSettings(now);
    try {
      if (SpawningOn(now)) SpawnerTick();
    } catch (const ModelFailure& failure) {
      Contain(failure.message);
    }
    context_ = {"the pass's end"};
    ExpectWait();
  }

  void LookAtSettings(uint32_t now) {
    context_ = {"a look at Horses.dat"};
    // A copy: the read moves the replay's view of the file on.
    DiskFile disk = replay_.Disk();
    LookOutcome outcome = watch_.Look(now, disk, [this] {
      TraceEntry open = replay_.Next();
      if (open.kind != TraceEntry::Kind::kFileOpen || trace_.Text(open) != SettingsPath())
        throw Parting{Describe(trace_, open), "opens " + SettingsPath()};
      WatchModel::ReadResult read;
      read.after = replay_.Disk();
      read.opened = !open.held && read.after.present;
      return read;
    });
    if (outcome.take) {
      settings_ = std::move(*outcome.take);
      keyToRead_ = true;
      ++takes_;
    }
    if (outcome.log) Log(*outcome.log);
    if (outcome.notice) Notify(outcome.notice->c_str());
  }

  // --- The player's key ----------------------------------------------------------
  // On at every start. The key is read from the settings in use in the first
  // pass they are in use; each pass with a key, a release of it less than
  // 100 ms old (by the tick count) is used up and switches spawning off or
  // on. While off the spawner does not tick at all.
  bool SpawningOn(uint32_t now) {
    if (keyToRead_) ReadKey();
    if (key_ == nullptr) return on_;
    KeyMessage& message = replay_.Key(key_->code);
    // Fresh while the tick count is below the release's time plus 100, both
    // in 32 bits: a release in the last 100 ms before the count wraps is
    // never fresh (the sum wraps first), as the keyboard table answers.
    if (message.up && now < static_cast<uint32_t>(message.time + kReleaseFreshMs)) {
      message = {};
      on_ = !on_;
      context_ = {"the player's key"};
      Switched(on_ ? kSpawningResumed + std::string(key_->name) + kSpawningResumedEnd
                   : kSpawningPaused + std::string(key_->name) + kSpawningPausedEnd);
    }
    return on_;
  }

  // toggle_key of the settings now in use: a key of the table, named in any
  // case; a value that names none is told, once until another value is read.
  void ReadKey() {
    keyToRead_ = false;
    context_ = {"toggle_key read"};
    const KeyName* before = key_;
    key_ = nullptr;
    const std::string& text = settings_.Text(kToggleKeyKey);
    for (const KeyName& key : kKeyNames) {
      if (SameInAnyCase(text, key.name)) key_ = &key;
    }
    if (key_ == nullptr && !text.empty() && text != toldNoKey_)
      Log(kToggleKeyNoKey + ("\"" + text + "\"") + kToggleKeyNoKeyEnd);
    toldNoKey_ = key_ == nullptr ? text : std::string();
    if (key_ != nullptr && (before == nullptr || before->code != key_->code))
      Log(kToggleKeySet + std::string(key_->name) + kToggleKeySetEnd);
    if (key_ == nullptr && !on_) {
      on_ = true;
      Switched(kSpawningResumedNoKey);
    }
  }

  static bool SameInAnyCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    }
    return true;
  }

  void Switched(const std::string& line) {
    Log(line);
    Notify((kSwitchNotice + line).c_str());
  }

  void Contain(const char* message) {
    context_ = {"a caught failure"};
    Log(kSomethingWrong);
    if (message == nullptr) {
      Log(kFatal, true);
      TraceEntry wrap = Expect(natives::kTextValue, {I(10), Any(), Any()});
      Expect(natives::kNotificationText, {I(static_cast<int32_t>(wrap.results[0]))});
      Expect(natives::kNotificationMid, {});
      Expect(natives::kNotificationPost, {});
      return;
    }
    std::string text = std::string(kFatal) + message + kFatalEnd;
    Log(text);
    Notify(text.c_str());
  }

  // --- The spawner ---------------------------------------------------------------
  // Cooling: the frame value F lowers the cooldown by 1/F, cut toward zero,
  // and by at least 1; a value past the 32-bit range (or no number) ends it.
  // Watching: every event of queue 0, by the count the game gives.
  void SpawnerTick() {
    if (cooldown_ > 0) {
      context_ = {"cooling, cooldown {}", cooldown_};
      float frame = Expect(natives::kFrameTime, {}).Float();
      double lowered = static_cast<double>(cooldown_) - 1.0 / static_cast<double>(frame);
      int32_t next = std::numeric_limits<int32_t>::min();
      if (lowered > -2147483649.0 && lowered < 2147483648.0)
        next = static_cast<int32_t>(std::trunc(lowered));
      cooldown_ = std::min(next, cooldown_ - 1);
      return;
    }
    context_ = {"watching"};
    int32_t count = Expect(natives::kEventCount, {I(0)}).Int();
    for (int32_t i = 0; i < count; ++i) {
      context_ = {"event {} of {}", i, count};
      Examine(i);
    }
  }

  void Examine(int32_t i) {
    uint32_t type = static_cast<uint32_t>(Expect(natives::kEventType, {I(0), I(i)}).Int());
    auto pedCreated =
        static_cast<uint32_t>(Expect(natives::kNameHash, {Any()}, kEventPedCreated).Int());
    if (type != pedCreated) return;
    TraceEntry data = Expect(natives::kEventData, {I(0), I(i), Any(), I(1)});
    auto ped = static_cast<int32_t>(data.failed ? 0 : data.through);
    int32_t model = Expect(natives::kPedModelOf, {I(ped)}).Int();
    if (!Expect(natives::kIsHorseModel, {I(model)}).Bool()) return;
    if (!Expect(natives::kIsWildAnimal, {I(ped)}).Bool()) return;
    // The chance: f >= r, r a whole draw of 10000 steps; no number never wins.
    ModelSettings::Frequency frequency = settings_.SpawnFrequency();
    if (frequency.failure != nullptr) throw ModelFailure{frequency.failure};
    float draw =
        static_cast<float>(Expect(natives::kRandomInt, {I(0), I(kDrawSteps)}).Int()) * kDrawStep;
    if (!(frequency.value >= draw)) return;
    ++spawns_;
    context_ = {"a spawn for ped {}", ped};
    TraceEntry at = Expect(natives::kEntityPosition, {I(ped), I(1), I(0)});
    Vec center{at.VectorPart(0), at.VectorPart(1), at.VectorPart(2)};
    auto distance =
        static_cast<float>(Expect(natives::kRandomInt, {I(kDistanceLow), I(kDistanceHigh)}).Int());
    CreateHorse(PointAround(center, distance));
    cooldown_ = kCooldownAfterSpawn;
  }

  // A point `distance` from the center in the direction the host's random
  // float draws (2·r·3.14159 radians), 0.3 above it.
  Vec PointAround(const Vec& center, float distance) {
    float r = Expect(natives::kRandomFloat, {F(0.0f), F(1.0f)}).Float();
    double angle = static_cast<double>(r + r) * 3.14159;
    auto c = static_cast<float>(std::cos(angle));
    auto s = static_cast<float>(std::sin(angle));
    auto length = static_cast<float>(std::hypot(static_cast<double>(c), static_cast<double>(s)));
    Vec point{center.x, center.y, static_cast<float>(static_cast<double>(center.z) + 0.3)};
    if (length != 0.0f) {
      point.x = center.x + c / length * distance;
      point.y = center.y + s / length * distance;
    }
    return point;
  }

  // --- Creation ---------------------------------------------------------------
  void CreateHorse(const Vec& q) {
    std::vector<std::string> models = settings_.Models();
    if (!models.empty() && !settings_.modelsSplit) {
      settings_.modelsSplit = true;
      Log(SettingsPath() + ": list cached: " + kHorseModelsKey);
    }
    if (models.empty()) {
      Log(kNoHorseModel + SettingsPath());
      return;
    }
    auto count = static_cast<int32_t>(models.size());
    int32_t index = Expect(natives::kRandomInt, {I(0), I(count)}).Int();
    if (index < 0) throw ModelFailure{kRandomIndexOutOfRange};
    if (index >= count) throw ModelFailure{};
    const std::string& model = models[static_cast<size_t>(index)];
    context_ = {"creating a horse, model {} of the list", index};
    TraceEntry player = Expect(natives::kEntityPosition, {I(playerPed_), I(1), I(0)});
    float distance =
        Expect(natives::kDistance, {F(player.VectorPart(0)), F(player.VectorPart(1)),
                                    F(player.VectorPart(2)), N(q.x), N(q.y), N(q.z), I(1)})
            .Float();
    Log(kCreatingHorse + model + kHorseAtCoords + fmt::format("{:g},{:g},{:g}", q.x, q.y, q.z) +
        kDistanceFromPlayer + fmt::format("{:f}", distance));
    auto hash = static_cast<int32_t>(Expect(natives::kNameHash, {Any()}, model.c_str()).Int());
    Expect(natives::kRequestModel, {I(hash), I(0)});
    for (int waits = 0; !Expect(natives::kModelLoaded, {I(hash)}).Bool(); ++waits) {
      if (waits == kModelWaits) {
        Log(kModelDidNotLoad + std::string(model.c_str()));
        return;
      }
      ExpectWait();
    }
    int32_t ped = Expect(natives::kCreatePed,
                         {I(hash), N(q.x), N(q.y), N(q.z), F(0.0f), I(0), I(0), I(0), I(0)})
                      .Int();
    Expect(natives::kPedConfigFlag, {I(ped), I(130), I(0)});
    Expect(natives::kPedOutfit, {I(ped), I(1)});
    Expect(natives::kPedKeepTasks, {I(ped), I(1)});
    TraceEntry release = Expect(natives::kReleasePed, {Any()});
    if (release.through != ped)
      throw Parting{Describe(trace_, release) + fmt::format(" for ped {}", release.through),
                    fmt::format("ReleasePed(*) for ped {}", ped)};
  }

  // --- The log ---------------------------------------------------------------
  static bool Judged(std::string_view message) {
    using common::PluginLogKind;
    switch (common::ReadPluginLogLine(message).kind) {
      case PluginLogKind::kFailedToLoad:
      case PluginLogKind::kSomethingWrong:
      case PluginLogKind::kCaughtFailure:
      case PluginLogKind::kNoExceptionText:
      case PluginLogKind::kNoModel:
      case PluginLogKind::kModelNotLoaded:
      case PluginLogKind::kHorseCreated:
      case PluginLogKind::kSettingsReadAgain:
      case PluginLogKind::kSettingsKept:
      case PluginLogKind::kSpawningPaused:
      case PluginLogKind::kSpawningResumed:
        return true;
      default:
        break;
    }
    return message.find(": list cached: ") != std::string_view::npos ||
           message.rfind(kToggleKeySet, 0) == 0 || message.rfind(kToggleKeyNoKey, 0) == 0;
  }

  static bool SameLine(const ExpectedLine& want, const std::string& got) {
    if (got == want.text) return true;
    // The log's reader takes a CR at a line's end as part of the line break.
    if (!want.text.empty() && want.text.back() == '\r' &&
        got == std::string_view(want.text).substr(0, want.text.size() - 1))
      return true;
    if (want.anyFatal) return got.rfind(kFatal, 0) == 0;
    // A creation's numbers, which the model computes itself, to their last digit.
    std::string_view a = want.text, b = got;
    if (a.rfind(kCreatingHorse, 0) != 0 || b.rfind(kCreatingHorse, 0) != 0) return false;
    size_t coordsA = a.find(kHorseAtCoords), coordsB = b.find(kHorseAtCoords);
    if (coordsA == std::string_view::npos || coordsB == std::string_view::npos ||
        a.substr(0, coordsA) != b.substr(0, coordsB))
      return false;
    auto numbers = [](std::string_view text) {
      std::string rest(text);
      for (char& c : rest) {
        if (c == ',') c = ' ';
      }
      std::vector<double> values;
      const char* at = rest.c_str();
      for (;;) {
        while (*at != '\0' && std::strchr("0123456789-+.", *at) == nullptr) ++at;
        if (*at == '\0') break;
        char* end = nullptr;
        double v = std::strtod(at, &end);
        if (end == at) {
          ++at;
          continue;
        }
        values.push_back(v);
        at = end;
      }
      return values;
    };
    std::vector<double> x = numbers(a.substr(coordsA)), y = numbers(b.substr(coordsB));
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (std::fabs(x[i] - y[i]) > 1e-3 + 1e-4 * std::fabs(x[i])) return false;
    }
    return true;
  }

  // The log's lines that the model speaks for, held against its own in order.
  // After a parting in the natives, only the lines up to there count.
  std::string CompareLog(bool parted) {
    static const std::vector<std::pair<uint64_t, uint64_t>> none;
    const auto& down = input_.logDown != nullptr ? *input_.logDown : none;
    // Lines written while the log could not be are lost.
    std::vector<ExpectedLine> kept;
    for (ExpectedLine& line : lines_) {
      if (std::none_of(down.begin(), down.end(), [&line](const auto& range) {
            return range.first <= line.tick && line.tick < range.second;
          }))
        kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
    std::vector<std::pair<size_t, std::string>> got;
    // Judged before the run was over (it parted there): no log to hold yet.
    if (input_.log == nullptr) return "";
    const std::vector<std::string>& log = *input_.log;
    for (size_t i = 0; i < log.size(); ++i) {
      std::string message(common::SplitLogLine(log[i]).message);
      if (Judged(message)) got.emplace_back(i + 1, std::move(message));
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
      const ExpectedLine& want = lines_[i];
      std::string model = fmt::format("the model (pass {}, tick {}) wrote \"{}\"", want.pass,
                                      want.tick, common::VisibleText(want.text, 200));
      if (i >= got.size()) return "log: the plugin's log ends there; " + model;
      if (!SameLine(want, got[i].second))
        return fmt::format("log line {}: the plugin wrote \"{}\"; {}", got[i].first,
                           common::VisibleText(got[i].second, 200), model);
    }
    if (!parted && got.size() > lines_.size())
      return fmt::format("log line {}: the plugin wrote \"{}\"; the model wrote nothing more",
                         got[lines_.size()].first,
                         common::VisibleText(got[lines_.size()].second, 200));
    return "";
  }

  const ModelInput& input_;
  const PluginTrace& trace_;
  Replay replay_;
  ModelSettings settings_;
  WatchModel watch_;
  int32_t cooldown_ = kCooldownAtStart;
  bool on_ = true;         // the player's switch
  bool keyToRead_ = true;  // settings in use whose toggle_key is not read yet
  const KeyName* key_ = nullptr;
  std::string toldNoKey_;  // the last value told to name no key
  int32_t playerPed_ = 0;
  uint64_t pass_ = 0;
  uint64_t spawns_ = 0;
  uint64_t takes_ = 0;
  Context context_;
  std::vector<ExpectedLine> lines_;
};

}  // namespace

ModelVerdict JudgeByModel(const ModelInput& input) {
  return PluginModel(input).Run();
}

}  // namespace tamberlo::sim::model
