// JudgeByModel: the swarm's oracle. A model of the plugin, written from its
// README and apart from its code, replays a world's trace: it takes each
// answer the world gave as it came and says what the plugin had to ask next
// (which native, with which arguments), what it had to write to its log and
// show, and which settings it had to have in use after each save of
// Horses.dat. The first place where the plugin and the model part is the
// verdict, with both sides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/record/plugin_trace.h"

namespace tamberlo::sim::model {

struct ModelVerdict {
  bool judged = false;  // the model followed the plugin past its start-up
  uint64_t passes = 0;  // passes held against the model
  uint64_t spawns = 0;  // spawn decisions the model saw
  uint64_t takes = 0;   // saves of Horses.dat the model saw taken
  std::string parting;  // empty when the plugin did what the model says
};

struct ModelInput {
  const PluginTrace* trace = nullptr;
  // Called when the model has read the whole trace: true once more has been
  // written to it (which may have emptied it first: the model reads it from
  // its start again), false when the run is over. Unset: the trace is whole.
  std::function<bool()> more;
  // Read once the run is over: the run's log, time stamps included, and the
  // tick ranges in which it could not be written (its lines are lost then).
  const std::vector<std::string>* log = nullptr;
  const std::vector<std::pair<uint64_t, uint64_t>>* logDown = nullptr;
};

ModelVerdict JudgeByModel(const ModelInput& input);

}  // namespace tamberlo::sim::model
