#include "sim/host/attach_game.h"

#include <utility>

namespace tamberlo::sim {

void AttachGame(TestHost& host, SimulatedGame& game) {
  for (auto& [hash, handler] : game.answers.Handlers()) host.On(hash, std::move(handler));
  host.AddTickHook([&game] { game.Step(); });
}

}  // namespace tamberlo::sim
