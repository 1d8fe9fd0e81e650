/*
 * Moves the world's handlers onto the host, then adds the hook that steps it.
 */
#include "sim/host/attach_world.h"

#include <utility>

namespace tamberlo::sim {

void AttachWorld(TestHost& host, World& world) {
  for (auto& [hash, handler] : world.Handlers()) host.On(hash, std::move(handler));
  host.AddTickHook([&world] { world.Step(); });
}

}  // namespace tamberlo::sim
