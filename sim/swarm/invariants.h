// The invariants of a swarm's world: each named once here, with the one line
// that says what it protects, and checked against the world's record after
// the world has run.
#pragma once

#include <string>
#include <vector>

#include "sim/swarm/checker_process.h"
#include "sim/swarm/world_run.h"

namespace tamberlo::sim {

struct Invariant {
  const char* name;
  const char* protects;
  // Empty when the world keeps it, else how it broke.
  std::string (*check)(const WorldRecord& world, CheckerProcess& checker);
};

const std::vector<Invariant>& Invariants();

struct Broken {
  const Invariant* invariant;
  std::string how;
};

std::vector<Broken> CheckInvariants(const WorldRecord& world, CheckerProcess& checker);

}  // namespace tamberlo::sim
