// AttachGame: puts a simulated game on a host, which from then on answers
// through the game every native it knows and steps the game at the start of
// each of its ticks. The game must outlive the host's ticks and calls.
// HostedGame: a game attached to its host from the start (by default a
// scripted one, for tests).
#pragma once

#include "sim/answers/simulated_game.h"
#include "sim/host/test_host.h"

namespace tamberlo::sim {

void AttachGame(TestHost& host, SimulatedGame& game);
// Only the natives: the caller steps the game (with whatever else moves on a tick).
void AttachAnswers(TestHost& host, SimulatedGame& game);

class HostedGame : public SimulatedGame {
 public:
  explicit HostedGame(TestHost& host, GameOptions options = GameOptions::Scripted())
      : SimulatedGame(options) {
    AttachGame(host, *this);
  }
};

}  // namespace tamberlo::sim
