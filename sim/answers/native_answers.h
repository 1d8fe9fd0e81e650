// NativeAnswers: the game's answer to every native a run of the plugin calls
// (start-up, its passes and the debug tools), one row per native in one
// table, each answering from the game state and noting in the plugin record
// what the plugin did. It holds no state of its own.
#pragma once

#include <utility>
#include <vector>

#include "host/native.h"
#include "sim/answers/native_call.h"
#include "sim/record/plugin_record.h"
#include "sim/world/game_state.h"

namespace tamberlo::sim {

// What a row answers from and writes to.
struct Answering {
  GameState& state;
  PluginRecord& record;
};

class NativeAnswers {
 public:
  NativeAnswers(GameState& state, PluginRecord& record) : on_{state, record} {}
  NativeAnswers(const NativeAnswers&) = delete;
  NativeAnswers& operator=(const NativeAnswers&) = delete;

  // Every native answered, each with its handler, to install on a host. The
  // handlers refer to this object, which must outlive them.
  std::vector<std::pair<NativeHash, NativeHandler>> Handlers();
  // One native call, answered; false when no row answers the native.
  bool Answer(NativeCall& call);

  using Row = void (*)(Answering&, NativeCall&);
  // The row of a native, or nullptr.
  static Row Find(NativeHash hash);

 private:
  Answering on_;
};

}  // namespace tamberlo::sim
