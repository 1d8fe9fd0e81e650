#include "sim/swarm/world_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "common/known_models.h"
#include "common/visible_text.h"
#include "data/settings_keys.h"
#include "data/settings_watch.h"
#include "host/natives.h"
#include "shared/key_names.h"
#include "sim/model/settings_model.h"
#include "sim/world/random.h"

namespace tamberlo::sim {
namespace {

// The natives of the main job's road, each of which may answer 0 for a while;
// 0 stands for every native at once.
constexpr NativeHash kFailingNatives[] = {
    0,
    natives::kFrameTime,
    natives::kEventCount,
    natives::kEventType,
    natives::kEventData,
    natives::kPedModelOf,
    natives::kIsHorseModel,
    natives::kIsWildAnimal,
    natives::kEntityPosition,
    natives::kRandomInt,
    natives::kRandomFloat,
    natives::kRequestModel,
    natives::kModelLoaded,
    natives::kCreatePed,
    natives::kPlayerPed,
};

// A count of queue 0 off by this much lasts this long at most.
constexpr int32_t kHugeEventSurplus = 10000;
constexpr double kHugeEventSurplusSeconds = 2.0;

constexpr double kFrameRates[] = {20.0, 30.0, 30.0, 30.0, 60.0, 60.0, 144.0};

// Wild values, and a few that a game's uneven frames give (57.8, 34.4 and
// 24.0 fps): a frame rate's own frame time makes the cooldown's step 1/F a
// hair from a whole number, where cutting it toward zero and rounding agree.
const float kWildFrames[] = {0.0f,
                             std::numeric_limits<float>::quiet_NaN(),
                             -0.016f,
                             -1e-30f,
                             std::numeric_limits<float>::infinity(),
                             1e-30f,
                             5.0f,
                             0.0173f,
                             0.0291f,
                             0.0416f};

template <typename T, size_t N>
const T& Pick(WorldRandom& random, const T (&items)[N]) {
  return items[random.Below(N)];
}

// A file the plugin starts on, with a chance that adds horses often enough
// to be seen within a short world, and a model of the game among its models.
bool Lively(const std::string& bytes) {
  model::ModelSettings settings = model::ModelSettings::Read(bytes);
  model::ModelSettings::Frequency frequency = settings.SpawnFrequency();
  std::vector<std::string> models = settings.Models();
  return !settings.malformed && frequency.failure == nullptr && frequency.value >= 0.2f &&
         std::any_of(models.begin(), models.end(),
                     [](const std::string& m) { return common::IsKnownHorseModel(m); });
}

// A settings file of the player's, as it was saved.
std::string PlayerFile(PlayerLikeFiles& files) {
  return std::get<0>(files.Next());
}

// The same file with one letter or digit changed, as a player corrects a
// typo: the same length, so only the file's time tells the two saves apart.
std::string Corrected(std::string bytes, WorldRandom& random) {
  std::vector<size_t> places;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(bytes[i])) != 0) places.push_back(i);
  }
  if (places.empty()) return bytes;
  char& c = bytes[places[random.Below(places.size())]];
  if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
    c = static_cast<char>('0' + (c - '0' + 1 + random.Below(9)) % 10);
  } else {
    c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) != 0
                              ? std::tolower(static_cast<unsigned char>(c))
                              : std::toupper(static_cast<unsigned char>(c)));
  }
  return bytes;
}

void DrawFileOps(WorldRandom& random, PlayerLikeFiles& files, uint64_t ticks, double fps,
                 std::vector<FileOp>& ops) {
  // Most worlds edit the file at least once.
  size_t count = random.Below(8) == 0 ? 0 : 1 + random.Below(6);
  if (count == 0 || ticks < 4 * fps) return;
  // The good files the plugin is to take, each with the tick it lands at
  // (a held file's, its release): the first of them is saved again at the end.
  std::vector<std::pair<uint64_t, std::string>> taken;
  auto take = [&taken](uint64_t tick, const std::string& bytes) {
    if (!model::ModelSettings::Read(bytes).malformed) taken.emplace_back(tick, bytes);
  };
  auto at = [&random, ticks](double from) {
    return static_cast<uint64_t>(random.Uniform(from, 1.0) * static_cast<double>(ticks));
  };
  for (size_t i = 0; i < count; ++i) {
    uint64_t tick = at(0.02);
    switch (random.Below(7)) {
      case 0: {
        std::string bytes = PlayerFile(files);
        ops.push_back({FileOpKind::kSave, tick, "good", bytes});
        take(tick, bytes);
        break;
      }
      case 1:
        ops.push_back({FileOpKind::kSave, tick, "malformed", PlayerFile(files) + "\nbad line\n"});
        break;
      case 2:
        ops.push_back({FileOpKind::kSave, tick, "emptied", ""});
        break;
      case 3: {
        uint64_t back = tick + static_cast<uint64_t>(random.Uniform(0.2, 20.0) * fps);
        ops.push_back({FileOpKind::kRemove, tick, "removed", ""});
        ops.push_back({FileOpKind::kRestore, back, "restored as it was", ""});
        break;
      }
      case 4: {
        // Saved, then held by another program (an editor, a scanner) before
        // the plugin has read it.
        uint64_t release = tick + static_cast<uint64_t>(random.Uniform(0.2, 20.0) * fps);
        std::string bytes = PlayerFile(files);
        ops.push_back({FileOpKind::kSave, tick, "good", bytes});
        take(release, bytes);
        ops.push_back({FileOpKind::kHold, tick, "held open", ""});
        ops.push_back({FileOpKind::kRelease, release, "released", ""});
        break;
      }
      case 5: {
        // Saved, then corrected a moment later: before or after the plugin
        // has read the first save, by a file time a few seconds on.
        std::string first = PlayerFile(files);
        uint64_t again = tick + static_cast<uint64_t>(random.Uniform(0.2, 6.0) * fps);
        std::string corrected = Corrected(first, random);
        ops.push_back({FileOpKind::kSave, tick, "good", first});
        ops.push_back({FileOpKind::kSave, again, "corrected, the same length", corrected});
        take(again, corrected);
        break;
      }
      default: {
        std::string second = PlayerFile(files);
        uint64_t again = tick + static_cast<uint64_t>(random.Uniform(0.05, 0.95) * fps);
        ops.push_back({FileOpKind::kSave, tick, "good", PlayerFile(files)});
        ops.push_back({FileOpKind::kSave, again, "saved again within a second", second});
        take(again, second);
        break;
      }
    }
  }
  // The first good file saved once more near the end, with time left to take
  // it (a settled file is read within 8 seconds): the heap after the last
  // reload holds against the heap after the first.
  if (!taken.empty()) {
    const auto& [first, bytes] = *std::min_element(
        taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto room = static_cast<uint64_t>(8.0 * fps);
    uint64_t end = at(0.9);
    if (ticks > 2 * room) end = std::min(end, ticks - room);
    ops.push_back({FileOpKind::kSave, std::max(end, first + room), "good again", bytes});
  }
  std::stable_sort(ops.begin(), ops.end(),
                   [](const FileOp& a, const FileOp& b) { return a.tick < b.tick; });
  for (FileOp& op : ops) op.tick = std::min(op.tick, ticks - 1);
}

// The saves that editors and copies make under the stamp of the file there,
// or that land while the plugin reads it, or by a rename; drawn from a
// random stream of their own, so that the rest of a world stays as drawn.
void DrawStampSaves(WorldRandom& random, PlayerLikeFiles& files, uint64_t ticks, double fps,
                    std::vector<FileOp>& ops) {
  if (ticks < 8 * fps) return;
  size_t count = random.Below(4);
  auto at = [&random, ticks](double from) {
    return static_cast<uint64_t>(random.Uniform(from, 1.0) * static_cast<double>(ticks));
  };
  auto later = [&random, fps](uint64_t tick, double from, double to) {
    return tick + static_cast<uint64_t>(random.Uniform(from, to) * fps);
  };
  for (size_t i = 0; i < count; ++i) {
    uint64_t tick = at(0.02);
    switch (random.Below(5)) {
      case 0:
        // Saved, then saved again in the same second of the file clock, the
        // same size: before the plugin has read the first, or after.
        ops.push_back({FileOpKind::kSave, tick, "good", PlayerFile(files)});
        ops.push_back({FileOpKind::kSaveSameStamp, later(tick, 0.05, 8.0),
                       "saved again in the same second, the same size", PlayerFile(files)});
        break;
      case 1:
        ops.push_back({FileOpKind::kCopyKeepingStamp, tick,
                       "copied in, keeping its source's time and size", PlayerFile(files)});
        break;
      case 2: {
        bool keep = random.Below(2) == 0;
        ops.push_back({FileOpKind::kSaveWhileRead, tick,
                       keep ? "saved while the plugin reads it, its time and size kept"
                            : "saved while the plugin reads it",
                       PlayerFile(files), keep});
        break;
      }
      case 3: {
        // Emptied, then written across a look: the same bytes or others.
        ops.push_back({FileOpKind::kSave, tick, "emptied by an editor", ""});
        bool same = random.Below(2) == 0;
        ops.push_back({FileOpKind::kWriteBack, later(tick, 1.1, 2.9),
                       same ? "written back as it was by the editor" : "written by the editor",
                       same ? "" : PlayerFile(files)});
        break;
      }
      default: {
        bool keep = random.Below(3) == 0;
        ops.push_back({FileOpKind::kSaveByRename, tick,
                       keep ? "renamed over it, keeping the old time and size" : "saved by rename",
                       PlayerFile(files), keep});
        break;
      }
    }
  }
}

// Saves of a file near the bound of what the plugin reads while the game
// runs, or past it, as a player who pastes a long list, or a file grown by
// blank lines, makes: the bytes just under the bound, at it, just over it,
// or far past it; cut down to a file of the usual size a few seconds later.
// A file past the bound is never read while the game runs, so a save that
// keeps its time and size is not told from it: none comes in between. Drawn
// from a random stream of their own, so that the rest of a world stays as
// drawn.
void DrawLargeSaves(WorldRandom& random, PlayerLikeFiles& files, uint64_t ticks, double fps,
                    std::vector<FileOp>& ops) {
  if (ticks < 8 * fps || random.Below(4) != 0) return;
  constexpr auto kBound = static_cast<int64_t>(SettingsWatch::kLiveReadLimit);
  const int64_t sizes[] = {kBound - 1 - static_cast<int64_t>(random.Below(4)), kBound,
                           kBound + 1 + static_cast<int64_t>(random.Below(4)),
                           kBound - 1 - static_cast<int64_t>(random.Below(2000)),
                           kBound + 1 + static_cast<int64_t>(random.Below(3 * kBound))};
  auto size = static_cast<size_t>(sizes[random.Below(5)]);
  std::string bytes = PlayerFile(files);
  // Blank lines are no settings: the file reads as the one it grew from.
  bytes.resize(std::max(size, bytes.size()), '\n');
  uint64_t tick = static_cast<uint64_t>(random.Uniform(0.02, 0.8) * static_cast<double>(ticks));
  uint64_t back = tick + static_cast<uint64_t>(random.Uniform(3.0, 20.0) * fps);
  std::string cut = PlayerFile(files);
  if (std::any_of(ops.begin(), ops.end(), [tick, back](const FileOp& op) {
        return op.tick >= tick && op.tick <= back &&
               (op.keepStamp || op.kind == FileOpKind::kSaveSameStamp ||
                op.kind == FileOpKind::kCopyKeepingStamp);
      }))
    return;
  ops.push_back({FileOpKind::kSave, tick,
                 fmt::format("grown by blank lines to {} bytes", bytes.size()), bytes});
  ops.push_back({FileOpKind::kSave, back, "cut down to the usual size", cut});
}

void DrawFaults(WorldRandom& random, uint64_t ticks, double fps,
                std::vector<ScheduledFault>& faults) {
  size_t count = random.Below(6);
  for (size_t i = 0; i < count; ++i) {
    ScheduledFault fault;
    fault.kind = static_cast<FaultKind>(random.Below(9));
    fault.on = random.Below(ticks);
    double seconds = random.Uniform() < 0.8 ? random.Uniform(0.1, 30.0) : random.Uniform(30, 600);
    fault.off = std::min(ticks, fault.on + 1 + static_cast<uint64_t>(seconds * fps));
    switch (fault.kind) {
      case FaultKind::kNativeAnswersZero:
        fault.native = Pick(random, kFailingNatives);
        break;
      case FaultKind::kWrongEventCount: {
        static const int32_t amounts[] = {-3, -1, 1, 2, 7, 50, kHugeEventSurplus};
        fault.amount = Pick(random, amounts);
        // Every pass under a huge surplus examines its events as the one
        // before did: a few seconds of them show what minutes would, and a
        // swarm is not spent on a few such worlds.
        if (fault.amount == kHugeEventSurplus)
          fault.off = std::min(
              fault.off, fault.on + 1 + static_cast<uint64_t>(kHugeEventSurplusSeconds * fps));
        break;
      }
      case FaultKind::kModelsSlow:
        fault.amount = 1 + static_cast<int32_t>(random.Below(400));
        break;
      case FaultKind::kWildFrameTimes:
        fault.frame = Pick(random, kWildFrames);
        break;
      default:
        break;
    }
    faults.push_back(fault);
  }
  std::sort(faults.begin(), faults.end(),
            [](const ScheduledFault& a, const ScheduledFault& b) { return a.on < b.on; });
}

// A world with a working key saves Horses.dat once more, at a quiet moment,
// with the key changed to another, and the player presses the new key every
// half second from a moment after the save, before the plugin takes it and
// after, as one does whose key seems to do nothing: a release of the new key
// from before the take counts at the take only while it is less than 100 ms
// old.
void ChangeKeyBySave(WorldPlan& plan, WorldRandom& random, uint32_t code) {
  static const char* const kNewKeys[] = {"F10", "NumPad7", "Home", "K"};
  std::string name = Pick(random, kNewKeys);
  std::optional<uint32_t> newCode = KeyCodeOf(name);
  const uint64_t ticks = plan.Ticks();
  const auto second = static_cast<uint64_t>(plan.fps);
  if (!newCode || *newCode == code || ticks < 20 * second) return;
  std::optional<uint64_t> quiet;
  for (int tries = 0; tries < 6 && !quiet; ++tries) {
    auto tick = static_cast<uint64_t>(random.Uniform(0.05, 0.85) * static_cast<double>(ticks));
    if (std::none_of(plan.fileOps.begin(), plan.fileOps.end(), [&](const FileOp& op) {
          return op.tick + second >= tick && op.tick <= tick + 8 * second;
        }))
      quiet = tick;
  }
  if (!quiet) return;
  // The file it started on, its key line changed (the line the plan added is
  // its last).
  std::string bytes = plan.settings;
  size_t line = bytes.rfind(std::string(kToggleKeyKey) + "=");
  if (line == std::string::npos) return;
  bytes.resize(line);
  bytes += std::string(kToggleKeyKey) + "=" + name + "\n";
  FileOp save{FileOpKind::kSave, *quiet, "toggle_key changed to " + name, bytes};
  plan.fileOps.insert(
      std::upper_bound(plan.fileOps.begin(), plan.fileOps.end(), save,
                       [](const FileOp& a, const FileOp& b) { return a.tick < b.tick; }),
      save);
  const double tickMinutes = 1.0 / (plan.fps * 60.0);
  double at = static_cast<double>(save.tick) * tickMinutes + random.Uniform(0.6, 1.0) / 60.0;
  for (int i = 0; i < 9; ++i, at += random.Uniform(0.4, 0.6) / 60.0) {
    if (at >= plan.minutes * 0.999) break;
    plan.keys.push_back({at, KeyNameOf(*newCode), *newCode});
  }
}

// One world in four sets toggle_key, mostly to a key, now and then to one the
// game uses or to a name of no key, and presses keys at random: its own key
// mostly, another now and then. Drawn from a stream of its own, so that the
// rest of every plan stays as it was drawn before.
void DrawKeys(WorldPlan& plan) {
  static const char* const kToggleKeys[] = {"F9", "f9", "NumPad5", "Pause", "F12",
                                            "W",  "0",  "F99",     "F9 ",   "Space"};
  WorldRandom random(plan.seed ^ 0x746F67676C655FULL);
  if (random.Below(4) != 0) return;
  std::string name = Pick(random, kToggleKeys);
  if (!plan.settings.empty() && plan.settings.back() != '\n') plan.settings += '\n';
  plan.settings += std::string(kToggleKeyKey) + "=" + name + "\n";
  std::optional<uint32_t> code = KeyCodeOf(name);
  size_t presses = random.Below(7);
  for (size_t i = 0; i < presses; ++i) {
    uint32_t key = code && random.Below(5) != 0 ? *code : Pick(random, kKeyNames).code;
    plan.keys.push_back({random.Uniform(0.0, 0.999) * plan.minutes, KeyNameOf(key), key});
  }
  if (code) ChangeKeyBySave(plan, random, *code);
  std::stable_sort(plan.keys.begin(), plan.keys.end(),
                   [](const KeyPress& a, const KeyPress& b) { return a.minutes < b.minutes; });
}

}  // namespace

uint64_t WorldPlan::Ticks() const {
  return static_cast<uint64_t>(std::llround(minutes * 60.0 * fps));
}

uint64_t WorldSeed(uint64_t swarmSeed, uint64_t index) {
  WorldRandom random(swarmSeed * 0x9E3779B97F4A7C15ULL + index);
  return random.Next();
}

WorldPlan DrawWorld(uint64_t swarmSeed, uint64_t index) {
  WorldPlan plan;
  plan.swarmSeed = swarmSeed;
  plan.index = index;
  plan.seed = WorldSeed(swarmSeed, index);
  WorldRandom random(plan.seed);
  PlayerLikeFiles files(static_cast<uint32_t>(random.Next()));
  // Most worlds start on a file that makes horses: a world that stops at
  // start-up, or adds one horse in a hundred, tests little beyond that.
  std::tie(plan.settings, plan.meant) = files.Next();
  if (random.Below(6) != 0) {
    for (int tries = 0; tries < 6 && !Lively(plan.settings); ++tries)
      std::tie(plan.settings, plan.meant) = files.Next();
  }
  plan.fps = Pick(random, kFrameRates);
  // A few game-minutes to an hour: one world in ten runs 10 to 60 minutes,
  // the others 1 to 10.
  plan.minutes = random.Below(10) == 0 ? random.Uniform(10.0, 60.0)
                                       : std::exp(random.Uniform(0.0, std::log(10.0)));
  plan.population.ridingSpeed = static_cast<float>(random.Uniform(0.0, 14.0));
  plan.population.playerStart = {static_cast<float>(random.Uniform(-2000.0, 2000.0)),
                                 static_cast<float>(random.Uniform(-1500.0, 1500.0)), 0.0f};
  plan.population.rates.wildHerds = random.Uniform(0.05, 1.0);
  uint64_t ticks = plan.Ticks();
  DrawFaults(random, ticks, plan.fps, plan.faults);
  DrawFileOps(random, files, ticks, plan.fps, plan.fileOps);
  WorldRandom stampRandom(plan.seed ^ 0x5A17E5A5E5ULL);
  DrawStampSaves(stampRandom, files, ticks, plan.fps, plan.fileOps);
  WorldRandom largeRandom(plan.seed ^ 0x4C61726765ULL);
  DrawLargeSaves(largeRandom, files, ticks, plan.fps, plan.fileOps);
  std::stable_sort(plan.fileOps.begin(), plan.fileOps.end(),
                   [](const FileOp& a, const FileOp& b) { return a.tick < b.tick; });
  for (FileOp& op : plan.fileOps) op.tick = std::min(op.tick, ticks - 1);
  DrawKeys(plan);
  return plan;
}

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kNativeAnswersZero:
      return "native answers 0";
    case FaultKind::kRandomOutOfRange:
      return "random numbers out of range";
    case FaultKind::kEntitiesGone:
      return "wild horses gone before their event is read";
    case FaultKind::kWrongEventCount:
      return "wrong event count";
    case FaultKind::kModelsSlow:
      return "models load slowly";
    case FaultKind::kModelsNeverLoad:
      return "models never load";
    case FaultKind::kWildFrameTimes:
      return "wild frame time";
    case FaultKind::kLogUnwritable:
      return "Log.log cannot be written";
    case FaultKind::kDrawAtTheChance:
      return "the chance's draw at spawn_frequency";
  }
  return "?";
}

std::string DescribePlan(const WorldPlan& plan) {
  std::string out = fmt::format(
      "  world {} of the swarm of seed {} (world seed {}): {:.2f} game-minutes at {:g} fps, {} "
      "ticks; riding {:.1f} units/s from ({:.0f}, {:.0f}), {:.2f} wild herds/s\n",
      plan.index, plan.swarmSeed, plan.seed, plan.minutes, plan.fps, plan.Ticks(),
      plan.population.ridingSpeed, plan.population.playerStart.x, plan.population.playerStart.y,
      plan.population.rates.wildHerds);
  out += "  settings at start-up: " + common::VisibleText(plan.settings, 200) + "\n";
  for (const ScheduledFault& f : plan.faults) {
    std::string detail;
    if (f.kind == FaultKind::kNativeAnswersZero)
      detail = f.native == 0 ? " (every native)" : fmt::format(" (0x{:016X})", f.native);
    if (f.kind == FaultKind::kWrongEventCount || f.kind == FaultKind::kModelsSlow)
      detail = fmt::format(" ({})", f.amount);
    if (f.kind == FaultKind::kWildFrameTimes) detail = fmt::format(" ({:g})", f.frame);
    out += fmt::format("  fault ticks {}-{}: {}{}\n", f.on, f.off, FaultName(f.kind), detail);
  }
  for (const FileOp& op : plan.fileOps) {
    out += fmt::format("  Horses.dat at tick {}: {}{}\n", op.tick, op.what,
                       op.bytes.empty() ? "" : ": " + common::VisibleText(op.bytes, 200));
  }
  for (const KeyPress& key : plan.keys) {
    out += fmt::format("  key {} pressed at tick {}\n", key.name,
                       std::llround(key.minutes * 60.0 * plan.fps));
  }
  return out;
}

}  // namespace tamberlo::sim
