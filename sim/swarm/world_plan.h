// WorldPlan: everything one world of a swarm draws from its seed: the
// settings it starts on, its frame rate, the player's ride, its length, the
// faults switched on and off at drawn ticks and what happens to Horses.dat
// while it runs. The same seed gives the same plan, on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/run/player_like_files.h"
#include "sim/run/population.h"
#include "sim/run/simulation.h"

namespace tamberlo::sim {

enum class FaultKind {
  kNativeAnswersZero,  // one native (or every one) answers 0 and does nothing
  kRandomOutOfRange,   // the host's random numbers come out of their ranges
  kEntitiesGone,       // peds gone before their event is read, or while a horse is made for them
  kWrongEventCount,    // queue 0's count is off by `amount`
  kModelsSlow,         // models asked for load only `amount` ticks later
  kModelsNeverLoad,    // models asked for never load
  kWildFrameTimes,     // the frame-time native answers `frame`
  kLogUnwritable,      // Log.log cannot be opened
  kDrawAtTheChance,    // the chance's draw equals the spawn_frequency of Horses.dat
};

struct ScheduledFault {
  FaultKind kind = FaultKind::kNativeAnswersZero;
  uint64_t on = 0;      // the tick it is switched on...
  uint64_t off = 0;     // ...and off
  uint64_t native = 0;  // kNativeAnswersZero: 0 for every native
  int32_t amount = 0;
  float frame = 0.0f;
};

enum class FileOpKind {
  kSave,     // Horses.dat saved with `bytes`, its time moved on
  kRemove,   // Horses.dat deleted...
  kRestore,  // ...and saved again as it was
  kHold,     // another program holds it: it cannot be opened
  kRelease,  // ...until this
  // Saved in place with `bytes` in the same second of the file clock as the
  // file there, and of its size (cut after a line or filled with line
  // breaks): its time and size stay.
  kSaveSameStamp,
  // Replaced by a copy of `bytes` that keeps its source's time and size,
  // those of the file there (a copy from a zip, or by a file manager).
  kCopyKeepingStamp,
  // Saved with `bytes` the next time the plugin opens the file: while it
  // reads it. With `keepStamp` its time and size stay, else its time moves on.
  kSaveWhileRead,
  // `bytes` written to a file beside it, then renamed over it; with
  // `keepStamp` the new file has the old one's time and size.
  kSaveByRename,
  // An editor writes the file it emptied just before, in the same second of
  // the file clock: `bytes`, or when empty the bytes it held before.
  kWriteBack,
};

struct FileOp {
  FileOpKind kind = FileOpKind::kSave;
  uint64_t tick = 0;
  std::string what;   // good, malformed, emptied, restored, saved again...
  std::string bytes;  // the saves
  bool keepStamp = false;
};

struct WorldPlan {
  uint64_t swarmSeed = 1;
  uint64_t index = 0;
  uint64_t seed = 0;  // the world's own, from the two above
  std::string settings;
  Meant meant;
  double fps = 60.0;
  double minutes = 10.0;
  PopulationOptions population;
  std::vector<ScheduledFault> faults;  // by the tick they come on
  std::vector<FileOp> fileOps;         // by tick
  // Keys the player presses, by game time: drawn only for settings that set
  // toggle_key (a line the plan adds to a world's settings now and then).
  std::vector<KeyPress> keys;

  uint64_t Ticks() const;
};

// The seed of world `index` of the swarm of `swarmSeed`.
uint64_t WorldSeed(uint64_t swarmSeed, uint64_t index);
WorldPlan DrawWorld(uint64_t swarmSeed, uint64_t index);

const char* FaultName(FaultKind kind);
// What the plan drew, a line each, for a failure's report.
std::string DescribePlan(const WorldPlan& plan);

}  // namespace tamberlo::sim
