// RunSwarm: many simulated worlds one after another, each drawn from the
// swarm's seed and its number, each held against the invariants after it has
// run. A world that breaks one is reported with what it drew and the one
// command that runs it alone again; the swarm goes on.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tamberlo::sim {

struct SwarmOptions {
  uint64_t worlds = 100;
  uint64_t seed = 1;
  std::optional<uint64_t> onlyWorld;  // run this world of the swarm alone
  bool keep = false;                  // keep each world's game folder and log
  uint64_t jobs = 1;                  // worlds run at once, each in a process of its own
  // A world's time limit, in seconds of wall time; 0: WorldSecondsFor its plan.
  double worldSeconds = 0.0;
  std::string modulePath;
  std::string checkerPath;
  std::string program = "tamberlo-sim";  // for the replay command
  const volatile std::sig_atomic_t* interrupt = nullptr;
};

struct SwarmResult {
  bool ran = false;  // false: the swarm could not start (the reason printed)
  uint64_t worlds = 0;
  uint64_t failures = 0;  // worlds that broke an invariant
  // Worlds that exercised something: that created a horse, that took an
  // edit of Horses.dat, that the model of the plugin judged (it followed the
  // plugin past start-up, or saw it stop there as it had to).
  uint64_t createdHorse = 0;
  uint64_t tookEdit = 0;
  uint64_t judgedByModel = 0;
  // Worlds each invariant judged (compared something in, rather than
  // skipped all it compares), in the order of Invariants().
  std::vector<uint64_t> judgedBy;
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;
};

// The swarm's figures as JSON: worlds, failures, rate and the shares above,
// each invariant's by its name.
std::string SwarmJson(const SwarmOptions& options, const SwarmResult& result);

// The closing line's words on the invariants' shares: the lowest few, as
// "judged by each invariant: lowest heap-flat 41%, checker-agrees 62%, ...".
std::string LowestJudgedShares(const SwarmResult& result);

// Prints each failure and the closing line to `out`, the progress line to
// `progress` (when not null).
SwarmResult RunSwarm(const SwarmOptions& options, FILE* out, FILE* progress);

// The default time limit of a world of `ticks` ticks, in seconds of wall
// time: a hundred times what such a world takes on a busy machine, and more
// than a shared machine's stalls (a world of 10,000 ticks once stood still
// for over 20 s). A world past its limit (a plugin that stops yielding, a
// hang) is stopped and fails.
double WorldSecondsFor(uint64_t ticks);

// One world in this many runs the checker as a new program for each question,
// as a player runs it; the others ask the one that the swarm keeps running.
// (A world asks a dozen questions or more, and a program's start costs five
// times its answer: one in ten made a quarter of a swarm's time.)
inline constexpr uint64_t kCheckerProgramEvery = 40;

// "S:i" of --swarm-world: empty when it is one, else what is wrong.
std::string CheckSwarmWorld(const std::string& text);

}  // namespace tamberlo::sim
