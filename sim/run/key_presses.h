// KeyPresses: the keys a run presses (--key) and what the plugin made of
// each, from its own log lines, with the stretches of the run while its extra
// horses were switched off and what the world and the plugin did in them.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tamberlo::sim {

class Simulation;
struct KeyPress;

// "MINUTES:NAME" of --key: empty when it is one, else what is wrong.
// `minutes` is the run's length; a press lies within it.
std::string CheckKeyOption(const std::string& text, double minutes);
// The press that a checked "MINUTES:NAME" names.
KeyPress ReadKeyOption(const std::string& text);

struct PressFigures {
  double gameSeconds = 0.0;
  std::string key;
  // "paused", "resumed", or "no switch" (toggle_key names another key, or none).
  std::string outcome;
};

struct OffStretch {
  double fromSeconds = 0.0;
  double toSeconds = 0.0;
  bool untilEnd = false;       // still off when the run ended
  bool resumedByEdit = false;  // an edit took the key away
  uint64_t wildHorses = 0;     // the world created
  uint64_t wildHorsesExamined = 0;
  uint64_t spawnDecisions = 0;
  uint64_t horsesCreated = 0;
};

struct KeysFigures {
  std::vector<PressFigures> presses;
  std::vector<OffStretch> off;
};

KeysFigures KeysFiguresOf(const Simulation& simulation);

// The summary's part on the keys; empty when the run pressed none.
std::string KeysTable(const KeysFigures& figures);
nlohmann::json KeysJson(const KeysFigures& figures);

}  // namespace tamberlo::sim
