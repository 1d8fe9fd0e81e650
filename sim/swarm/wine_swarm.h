// RunWineSwarm: the swarm's worlds run by both builds of the plugin, the
// Linux module here and the Windows DLL under Wine (tamberlo_wine_runner.exe,
// a process of its own for each world), and their traces compared world by
// world (WorldTrace). A world whose traces part is a failure, told with the
// first line where they do, what the world drew and the commands that replay
// it; the swarm goes on.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "sim/swarm/swarm.h"

namespace tamberlo::sim {

struct WineSwarmOptions {
  uint64_t worlds = 30;
  uint64_t seed = 1;
  std::optional<uint64_t> onlyWorld;     // run this world of the swarm alone
  bool keep = false;                     // keep each world's traces and the DLL's game folder
  std::string modulePath;                // the Linux module
  std::string runner;                    // tamberlo_wine_runner.exe, beside Tamberlo.asi
  std::string wine;                      // the wine64 program
  unsigned timeoutSeconds = 300;         // for each Wine process
  std::string program = "tamberlo-sim";  // for the replay command
  const volatile std::sig_atomic_t* interrupt = nullptr;
};

// Prints each failure and the closing line to `out`, the progress line to
// `progress` (when not null). A world whose traces part counts as a failure.
SwarmResult RunWineSwarm(const WineSwarmOptions& options, FILE* out, FILE* progress);

// The wine64 program: on the PATH, else where Debian puts it; empty when none.
std::string FindWine();

}  // namespace tamberlo::sim
