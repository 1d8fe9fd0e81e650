/*
 * Moves the game's handlers onto the host; AttachGame also adds a tick hook that holds the game by
 * reference.
 */
#include "sim/host/attach_game.h"

#include <utility>

namespace tamberlo::sim {

void AttachAnswers(TestHost& host, SimulatedGame& game) {
  for (auto& [hash, handler] : game.answers.Handlers()) host.On(hash, std::move(handler));
}

void AttachGame(TestHost& host, SimulatedGame& game) {
  AttachAnswers(host, game);
  host.AddTickHook([&game] { game.Step(); });
}

}  // namespace tamberlo::sim
