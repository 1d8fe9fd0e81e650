#include "sim/swarm/world_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/known_models.h"
#include "common/visible_text.h"
#include "host/natives.h"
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

constexpr double kFrameRates[] = {20.0, 30.0, 30.0, 30.0, 60.0, 60.0, 144.0};

const float kWildFrames[] = {0.0f,    std::numeric_limits<float>::quiet_NaN(), -0.016f,
                             -1e-30f, std::numeric_limits<float>::infinity(),  1e-30f,
                             5.0f};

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

void DrawFileOps(WorldRandom& random, PlayerLikeFiles& files, uint64_t ticks, double fps,
                 std::vector<FileOp>& ops) {
  // Most worlds edit the file at least once.
  size_t count = random.Below(8) == 0 ? 0 : 1 + random.Below(6);
  if (count == 0 || ticks < 4 * fps) return;
  std::string firstGood;
  auto at = [&random, ticks](double from) {
    return static_cast<uint64_t>(random.Uniform(from, 1.0) * static_cast<double>(ticks));
  };
  for (size_t i = 0; i < count; ++i) {
    uint64_t tick = at(0.02);
    switch (random.Below(6)) {
      case 0: {
        std::string bytes = PlayerFile(files);
        ops.push_back({FileOpKind::kSave, tick, "good", bytes});
        if (firstGood.empty()) firstGood = bytes;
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
        ops.push_back({FileOpKind::kSave, tick, "good", PlayerFile(files)});
        ops.push_back({FileOpKind::kHold, tick, "held open", ""});
        ops.push_back({FileOpKind::kRelease, release, "released", ""});
        break;
      }
      default: {
        std::string second = PlayerFile(files);
        uint64_t again = tick + static_cast<uint64_t>(random.Uniform(0.05, 0.95) * fps);
        ops.push_back({FileOpKind::kSave, tick, "good", PlayerFile(files)});
        ops.push_back({FileOpKind::kSave, again, "saved again within a second", second});
        break;
      }
    }
  }
  // The first good file saved once more at the end: the heap after the last
  // reload holds against the heap after the first.
  if (!firstGood.empty()) ops.push_back({FileOpKind::kSave, at(0.9), "good again", firstGood});
  std::stable_sort(ops.begin(), ops.end(),
                   [](const FileOp& a, const FileOp& b) { return a.tick < b.tick; });
  for (FileOp& op : ops) op.tick = std::min(op.tick, ticks - 1);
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
        static const int32_t amounts[] = {-3, -1, 1, 2, 7, 50, 10000};
        fault.amount = Pick(random, amounts);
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
    out +=
        fmt::format("  Horses.dat at tick {}: {}{}\n", op.tick, op.what,
                    op.kind == FileOpKind::kSave ? ": " + common::VisibleText(op.bytes, 200) : "");
  }
  return out;
}

}  // namespace tamberlo::sim
