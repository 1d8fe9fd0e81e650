// SimulatedGame: the game a plugin runs against, in its three parts: the
// game state, the record of what the plugin did, and the natives' answers,
// which read the one and write the other. It only puts them together and
// moves them on one tick at a time; nothing populates it (see sim/run).
#pragma once

#include "sim/answers/native_answers.h"
#include "sim/record/plugin_record.h"
#include "sim/world/game_state.h"

namespace tamberlo::sim {

class SimulatedGame {
 public:
  explicit SimulatedGame(GameOptions options = {})
      : state(options), record(options.keepHistory), answers(state, record) {}
  SimulatedGame(const SimulatedGame&) = delete;
  SimulatedGame& operator=(const SimulatedGame&) = delete;

  // One game tick: the frame that ended renders (the game reads the texts
  // drawn in it now), then the game state moves on; events that left queue 0
  // unread are counted as missed.
  void Step() {
    if (state.texts.HasDraws()) {
      for (const Texts::Draw& draw : state.texts.TakeDraws()) {
        record.Drawn(draw.literal != nullptr ? draw.literal : "", state.Tick(), draw.x, draw.y);
      }
    }
    record.MutableStats().eventsMissed += state.Step();
  }
  // Ends the run's bookkeeping (a creation still waiting for its model).
  void Finish() {
    if (const auto& open = record.OpenAttempt())
      record.Finish(state.NameOf(open->model), state.Tick());
  }

  GameState state;
  PluginRecord record;
  NativeAnswers answers;
};

}  // namespace tamberlo::sim
