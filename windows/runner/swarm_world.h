// One world of a swarm run by Tamberlo.asi under Wine, its trace written for
// the Linux side to compare with the Linux module's (sim/swarm/world_trace.h).
//
//   tamberlo_wine_runner --world SEED:WORLD [--trace FILE]   (standard output without)
//
// The world is the one the swarm draws (DrawWorld), carried out by the shared
// world run (RunWorld), with real files and Wine's file clock. Two things are
// the platform's part here:
// - the plugin's GetTickCount import is bound to the host's clock, the one
//   the Linux host gives the module, so that both builds look at Horses.dat
//   at the same ticks;
// - a viewer keeps Tamberlo/Log.log open, sharing it for reading, writing and
//   deleting, as a player who watches the log in an editor does: the
//   plugin's opens must share the file as well.
// Exits 0 with the trace written, 1 when the world could not run, 2 when the
// command line, the stand-in host or the plugin's binding is wrong.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tamberlo::windows {

int RunSwarmWorld(const std::vector<std::string>& args, const std::filesystem::path& folder);

}  // namespace tamberlo::windows
