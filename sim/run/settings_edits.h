// SettingsEdits: what the plugin made of each Horses.dat saved during a run
// (--edit), taken from its own log lines, and the spawn figures of each
// stretch of the run between edits, with the settings in use in it. A
// stretch starts at the pass in which the plugin told of the edit, a few
// seconds after the save, when the settings in use change.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sim/run/plugin_settings.h"

namespace tamberlo::sim {

class Simulation;

// "MINUTES:FILE" of --edit: empty when it is one, else what is wrong.
// `minutes` is the run's length; an edit lies within it.
std::string CheckEditOption(const std::string& text, double minutes);
// The edit that a checked "MINUTES:FILE" names, its file read; false when
// the file cannot be read.
struct SettingsEdit;
bool ReadEditOption(const std::string& text, SettingsEdit& edit);

struct EditFigures {
  double gameSeconds = 0.0;  // of the save
  std::string file;
  // "taken", "kept" (the settings in use stayed) or "not seen" (the plugin
  // did not look before the next edit or the end of the run).
  std::string outcome;
  std::string said;  // the plugin's own line on it, or why there is none
  // Of the pass in which the plugin last told of it, when it did: where the
  // next stretch starts.
  std::optional<double> toldSeconds;
};

struct StretchFigures {
  double fromSeconds = 0.0;
  double toSeconds = 0.0;
  std::string settingsFrom;  // "start-up" or the file of the edit taken
  PluginSettings settings;   // in use through the stretch
  uint64_t wildHorsesExamined = 0;
  uint64_t spawnDecisions = 0;
  uint64_t horsesCreated = 0;
  // The stretch starts at an edit's save, of which the plugin told nothing;
  // else at the run's start or at the plugin's line on the edit.
  bool startsAtSave = false;
};

struct EditsFigures {
  std::vector<EditFigures> edits;
  std::vector<StretchFigures> stretches;  // one more than the edits reached
};

EditsFigures EditsFiguresOf(const Simulation& simulation);

// What the plugin made of one edit, from its log messages (time stamps off)
// written between the edit's save and the next save or the run's end: its
// last line on the file decides (a file caught half-saved is read again
// once it stops changing). `lastEdit`: nothing followed the edit but the run's end.
EditFigures EditOutcome(const std::vector<std::string>& messages, bool lastEdit,
                        bool pluginStopped);

// The summary's part on the edits; empty when the run had none.
std::string EditsTable(const EditsFigures& figures);
nlohmann::json EditsJson(const EditsFigures& figures);

}  // namespace tamberlo::sim
