// The invariants of a swarm's world: each named once here, with the one line
// that says what it protects, and checked against the world's record after
// the world has run. Each also says whether it judged the world: whether it
// compared anything in it, or skipped all it compares (a world with no
// reload of the same file twice gives heap-flat nothing to hold).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sim/swarm/checker_process.h"
#include "sim/swarm/world_run.h"

namespace tamberlo::sim {

// What an invariant made of one world. A broken invariant has judged it.
struct Judgement {
  bool judged = false;  // it compared something real in this world
  std::string broken;   // empty when the world keeps it, else how it broke

  static Judgement Kept() { return {true, ""}; }
  static Judgement Skipped() { return {false, ""}; }
  static Judgement Broke(std::string how) { return {true, std::move(how)}; }
  // Kept (or skipped, when `compared` is false) unless `how` says it broke.
  static Judgement Of(bool compared, std::string how) {
    return {compared || !how.empty(), std::move(how)};
  }
};

struct Invariant {
  const char* name;
  const char* protects;
  Judgement (*check)(const WorldRecord& world, CheckerProcess& checker);
};

const std::vector<Invariant>& Invariants();

struct Broken {
  const Invariant* invariant;
  std::string how;
};

// Every invariant on the world: those it broke, and whether each judged it
// (in the order of Invariants()).
struct WorldJudgement {
  std::vector<Broken> broken;
  std::vector<bool> judged;
};

WorldJudgement CheckInvariants(const WorldRecord& world, CheckerProcess& checker);

}  // namespace tamberlo::sim
