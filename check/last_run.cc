/*
 * Reads the plugin's log from start to end and reports what the last run in it did. ReviewLastRun
 * gives each line to TakeLine, which gathers it by kind in one LastRun; a stamped banner throws
 * away what was gathered before, so only the last run is left at the end. The findings are then
 * built from those counts, with Meaning putting caught failures into plain words. Whether the
 * settings changed after the log was written decides if a problem is a note or a warning.
 */
#include "check/last_run.h"

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "common/visible_text.h"
#include "core/script_main.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "shared/position.h"

namespace tamberlo::check {
namespace {

using common::PluginLogKind;
using common::VisibleText;

constexpr size_t kMaxKept = 8;  // distinct messages kept of each kind

// Replaced as a whole at each stamped banner, so a new field needs a default that stands for
// "nothing seen yet".
struct LastRun {
  bool seen = false;  // a banner was found
  std::string started;
  // The banner itself is not counted.
  size_t lines = 0;
  bool failedToLoad = false;
  std::vector<std::string> loadMessages;  // the settings' own lines before the failure
  std::map<std::string, size_t> failures;
  size_t noModel = 0;
  std::map<std::string, size_t> modelsNotLoaded;
  size_t created = 0;
  size_t editsTaken = 0;  // Horses.dat saved while the game ran, and taken
  size_t editsKept = 0;   // ... and not taken: the settings in use stayed
  std::string lastTaken, lastKept;  // what the plugin said of the last of each
};

// The key is what VisibleText makes of the text, so lines that come out alike there share one
// count.
void Count(std::map<std::string, size_t>& counts, std::string_view text) {
  std::string key = VisibleText(text, 120);
  // With eight texts kept, a ninth is passed over while the eight go on counting. The map thus
  // stays small however long the log is.
  if (counts.size() < kMaxKept || counts.count(key) != 0) ++counts[key];
}

void TakeLine(std::string_view line, LastRun& run) {
  common::LogLine split = common::SplitLogLine(line);
  std::string_view text = split.message;
  common::PluginLogLine message = common::ReadPluginLogLine(text);
  // The stamp becomes the run's start time, so a banner text without one does not begin a run.
  if (!split.stamp.empty() && message.kind == PluginLogKind::kBanner) {
    run = LastRun{};
    run.seen = true;
    run.started = std::string(split.stamp);
    return;
  }
  // Lines before the first banner belong to no run whose start is known.
  if (!run.seen) return;
  ++run.lines;
  // Kept in log order, the first eight only. They are shown only if the run also failed to load.
  if (common::IsSettingsProblem(message.kind)) {
    if (run.loadMessages.size() < kMaxKept) run.loadMessages.push_back(VisibleText(text, 120));
    return;
  }
  switch (message.kind) {
    case PluginLogKind::kFailedToLoad:
      run.failedToLoad = true;
      break;
    case PluginLogKind::kCaughtFailure:
      Count(run.failures, text);
      break;
    case PluginLogKind::kNoModel:
      ++run.noModel;
      break;
    case PluginLogKind::kModelNotLoaded:
      // Counted by the model's name instead of the whole line, as the report names the model.
      Count(run.modelsNotLoaded, message.subject);
      break;
    case PluginLogKind::kHorseCreated:
      ++run.created;
      break;
    case PluginLogKind::kSettingsReadAgain:
      ++run.editsTaken;
      run.lastTaken = VisibleText(message.subject, 120);
      break;
    case PluginLogKind::kSettingsKept:
      ++run.editsKept;
      run.lastKept = VisibleText(message.subject, 120);
      break;
    // Other kinds still count in `lines`, which was raised above.
    default:
      break;
  }
}

// Searches inside the text because `failure` is the log message, not the bare error. The first
// match wins, and the last return takes whatever matches none.
std::string Meaning(const std::string& failure) {
  if (failure.find(kInvalidNumber) != std::string::npos)
    return "spawn_frequency is not a number, so every wild horse ended in this failure.";
  if (failure.find(kNumberOutOfRange) != std::string::npos)
    return "spawn_frequency is out of a float's range, so every wild horse ended in this failure.";
  if (failure.find(kRandomIndexOutOfRange) != std::string::npos)
    return "the game gave a random number out of range while a model was drawn.";
  return "something failed while the plugin handled a pass; it went on with the next pass.";
}

}  // namespace

void ReviewLastRun(const std::filesystem::path& log, bool settingsChanged, Report& report) {
  std::ifstream in(log, std::ios::binary);
  if (!in.is_open()) {
    report.Add(Severity::kNote, "No log to read back: Tamberlo has not run here yet");
    return;
  }
  LastRun run;
  std::string line;
  // A last line without a line break is still read.
  while (std::getline(in, line)) {
    TakeLine(line, run);
  }
  if (!run.seen) {
    report.Add(Severity::kNote, "The log holds no start of Tamberlo");
    return;
  }
  // What the log tells of old settings may be mended already.
  Severity told = settingsChanged ? Severity::kNote : Severity::kWarning;
  // Goes with `told`: after an edit the finding is a note that ends in this text; without one it
  // is a warning and nothing is added.
  std::string mended = settingsChanged ? " (Horses.dat has changed since)" : "";
  report.Add(Severity::kOk, "The last run started " + run.started + " and wrote " +
                                std::to_string(run.lines) + " lines after its banner");
  if (run.failedToLoad) {
    std::vector<std::string> details = {
        "\"" + std::string(kFailedToLoad) +
        "\": Tamberlo could not read Horses.dat and did nothing more in that run."};
    for (const std::string& message : run.loadMessages) details.push_back("Log: " + message);
    details.push_back("The settings below tell what to fix; then restart the game.");
    report.Add(told, "The last run stopped at start-up" + mended, details);
  }
  // The map yields the failures in order of their text, not in the order they were logged.
  for (const auto& [failure, times] : run.failures) {
    report.Add(told, std::to_string(times) + " x \"" + failure + "\"" + mended,
               {"Meaning: " + Meaning(failure)});
  }
  if (run.noModel > 0) {
    report.Add(told, std::to_string(run.noModel) + " x \"" + kNoHorseModel + "...\"" + mended,
               {"Meaning: horse_models was missing or empty, so no horse was added."});
  }
  for (const auto& [model, times] : run.modelsNotLoaded) {
    report.Add(
        told, "The model \"" + model + "\" did not load (" + std::to_string(times) + " x)" + mended,
        {"Meaning: the game does not know this name; check its spelling in horse_models."});
  }
  // Left out for a run that stopped at start-up, where a good finding of "0 extra horses" would
  // only mislead.
  if (!run.failedToLoad) {
    report.Add(Severity::kOk, std::to_string(run.created) + " extra horses created in that run");
  }
  if (run.editsTaken > 0) {
    report.Add(Severity::kOk,
               std::to_string(run.editsTaken) + " x Horses.dat saved while the game ran and taken",
               {"The last one: " + run.lastTaken});
  }
  // A note, not a warning: the run went on with the settings it had.
  if (run.editsKept > 0) {
    report.Add(Severity::kNote,
               std::to_string(run.editsKept) +
                   " x Horses.dat saved while the game ran and not taken: the settings in use "
                   "stayed",
               {"The last time: " + run.lastKept,
                "The settings below tell what Tamberlo makes of the file as it is now."});
  }
}

}  // namespace tamberlo::check
