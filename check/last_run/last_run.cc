#include "check/last_run/last_run.h"

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "common/visible_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/dict_data_file.h"
#include "horses/horse_creator.h"
#include "shared/random.h"

namespace tamberlo::check {
namespace {

using common::PluginLogKind;
using common::VisibleText;

constexpr size_t kMaxKept = 8;  // distinct texts kept of each kind
constexpr size_t kShown = 120;  // bytes of a log text shown back

// Lines of one kind: how many, and the number of the last one in the run.
struct Seen {
  size_t times = 0;
  size_t lastLine = 0;

  void At(size_t line) {
    ++times;
    lastLine = line;
  }
};

// Lines counted by their text: the first kMaxKept distinct texts each on its
// own, the lines of any other text together, so that a log of any length is
// read in bounded memory.
struct Tally {
  std::map<std::string, Seen> kept;
  Seen others;

  void Count(std::string key, size_t line) {
    auto found = kept.find(key);
    if (found != kept.end()) {
      found->second.At(line);
    } else if (kept.size() < kMaxKept) {
      kept[std::move(key)].At(line);
    } else {
      others.At(line);
    }
  }
};

struct LastRun {
  bool seen = false;  // a banner was found
  std::string started;
  size_t lines = 0;
  bool failedToLoad = false;
  std::vector<std::string> loadMessages;  // the settings' own lines before the failure
  Tally failures;
  Seen noModel;
  Tally modelsNotLoaded;
  // Horses the log shows made: a creation whose next line is not a failure.
  size_t created = 0;
  // The model of the last creation while its outcome is still to come.
  std::optional<std::string> creating;
  size_t editsTaken = 0;            // Horses.dat saved while the game ran, and taken
  size_t lastTakenLine = 0;         // the line of the last one taken
  size_t editsKept = 0;             // ... and not taken: the settings in use stayed
  std::string lastTaken, lastKept;  // what the plugin said of the last of each
};

// The plugin logs a creation before it loads the model and writes nothing
// once the horse is made. So the line after a creation tells how it ended:
// the model that did not load, or any other line, written after the horse
// was made. A caught failure next is one of a later wild horse of the same
// pass: past its log line a creation fails only when memory runs out.
void EndCreation(common::PluginLogKind next, LastRun& run) {
  if (!run.creating) return;
  if (next != PluginLogKind::kModelNotLoaded) ++run.created;
  run.creating.reset();
}

void TakeLine(std::string_view line, LastRun& run) {
  common::LogLine split = common::SplitLogLine(line);
  std::string_view text = split.message;
  common::PluginLogLine message = common::ReadPluginLogLine(text);
  if (!split.stamp.empty() && message.kind == PluginLogKind::kBanner) {
    run = LastRun{};
    run.seen = true;
    run.started = std::string(split.stamp);
    return;
  }
  if (!run.seen) return;
  ++run.lines;
  EndCreation(message.kind, run);
  if (common::IsSettingsProblem(message.kind)) {
    if (run.loadMessages.size() < kMaxKept) run.loadMessages.push_back(VisibleText(text, kShown));
    return;
  }
  switch (message.kind) {
    case PluginLogKind::kFailedToLoad:
      run.failedToLoad = true;
      break;
    case PluginLogKind::kCaughtFailure:
      run.failures.Count(kFatal + VisibleText(message.subject, kShown), run.lines);
      break;
    case PluginLogKind::kNoExceptionText:
      run.failures.Count(VisibleText(text, kShown), run.lines);
      break;
    case PluginLogKind::kNoModel:
      run.noModel.At(run.lines);
      break;
    case PluginLogKind::kModelNotLoaded:
      run.modelsNotLoaded.Count(VisibleText(message.subject, kShown), run.lines);
      break;
    case PluginLogKind::kHorseCreated:
      run.creating = VisibleText(message.subject, kShown);
      break;
    case PluginLogKind::kSettingsReadAgain:
      ++run.editsTaken;
      run.lastTakenLine = run.lines;
      run.lastTaken = VisibleText(message.subject, kShown);
      break;
    case PluginLogKind::kSettingsKept:
      ++run.editsKept;
      run.lastKept = VisibleText(message.subject, kShown);
      break;
    default:
      break;
  }
}

// What a caught failure means, and whether the settings caused it (an edit
// of Horses.dat since may have mended it).
struct FailureMeaning {
  const char* text;
  bool fromSettings;
};

FailureMeaning Meaning(const std::string& failure) {
  if (failure.find(kInvalidNumber) != std::string::npos)
    return {"spawn_frequency is not a number, so every wild horse ended in this failure.", true};
  if (failure.find(kNumberOutOfRange) != std::string::npos)
    return {"spawn_frequency is out of a float's range, so every wild horse ended in this failure.",
            true};
  if (failure.find(kRandomIndexOutOfRange) != std::string::npos)
    return {"the game gave a random number out of range while a model was drawn.", false};
  return {"something failed while the plugin handled a pass; it went on with the next pass.",
          false};
}

std::string HorsesText(size_t n) {
  return std::to_string(n) + (n == 1 ? " extra horse" : " extra horses");
}

// The horses of the run. A log that ends on a creation does not tell whether
// that horse was made: the game may have closed while the model loaded.
void AddHorsesCreated(const LastRun& run, Report& report) {
  if (!run.creating) {
    report.Add(Severity::kOk, HorsesText(run.created) + " created in that run");
    return;
  }
  report.Add(
      Severity::kOk,
      std::to_string(run.created) + " or " + HorsesText(run.created + 1) + " created in that run",
      {"The log ends on \"" + std::string(kCreatingHorse) + *run.creating +
           " ...\": Tamberlo writes no line once a horse is made,",
       "so the log cannot tell that horse from a game closed while its model loaded."});
}

}  // namespace

void ReviewLastRun(const std::filesystem::path& log, bool settingsChanged, Report& report) {
  std::ifstream in(log, std::ios::binary);
  if (!in.is_open()) {
    report.Add(Severity::kNote, "No log to read back: Tamberlo has not run here yet");
    return;
  }
  ReviewLastRun(in, settingsChanged, report);
}

void ReviewLastRun(std::istream& log, bool settingsChanged, Report& report) {
  LastRun run;
  std::string line;
  while (std::getline(log, line)) {
    TakeLine(line, run);
  }
  if (!run.seen) {
    report.Add(Severity::kNote, "The log holds no start of Tamberlo");
    return;
  }
  // What the log tells of the settings may be mended already: by a
  // Horses.dat written after the log, or by an edit that the plugin took
  // after the last such line. Other failures are the game's or the plugin's.
  struct Told {
    Severity severity;
    std::string since;
  };
  auto ofSettings = [&](size_t lastLine) -> Told {
    if (settingsChanged) return {Severity::kNote, " (Horses.dat has changed since)"};
    if (lastLine < run.lastTakenLine)
      return {Severity::kNote, " (before Tamberlo read Horses.dat again)"};
    return {Severity::kWarning, ""};
  };
  report.Add(Severity::kOk, "The last run started " + run.started + " and wrote " +
                                std::to_string(run.lines) + " lines after its banner");
  if (run.failedToLoad) {
    std::vector<std::string> details = {
        "\"" + std::string(kFailedToLoad) +
        "\": Tamberlo could not read Horses.dat and did nothing more in that run."};
    for (const std::string& message : run.loadMessages) details.push_back("Log: " + message);
    details.push_back("The settings below tell what to fix; then restart the game.");
    Told told = ofSettings(run.lines);
    report.Add(told.severity, "The last run stopped at start-up" + told.since, details);
  }
  for (const auto& [failure, seen] : run.failures.kept) {
    FailureMeaning meaning = Meaning(failure);
    Told told = meaning.fromSettings ? ofSettings(seen.lastLine) : Told{Severity::kWarning, ""};
    report.Add(told.severity, std::to_string(seen.times) + " x \"" + failure + "\"" + told.since,
               {"Meaning: " + std::string(meaning.text)});
  }
  if (run.failures.others.times > 0) {
    report.Add(
        Severity::kWarning,
        "Failures of other kinds, not listed (" + std::to_string(run.failures.others.times) + " x)",
        {"Only the first " + std::to_string(kMaxKept) +
         " kinds are listed; Log.log holds them all."});
  }
  if (run.noModel.times > 0) {
    Told told = ofSettings(run.noModel.lastLine);
    report.Add(told.severity,
               std::to_string(run.noModel.times) + " x \"" + kNoHorseModel + "...\"" + told.since,
               {"Meaning: horse_models was missing or empty, so no horse was added."});
  }
  for (const auto& [model, seen] : run.modelsNotLoaded.kept) {
    Told told = ofSettings(seen.lastLine);
    report.Add(told.severity,
               "The model \"" + model + "\" did not load (" + std::to_string(seen.times) + " x)" +
                   told.since,
               {"Meaning: the game does not know this name; check its spelling in horse_models."});
  }
  if (run.modelsNotLoaded.others.times > 0) {
    Told told = ofSettings(run.modelsNotLoaded.others.lastLine);
    report.Add(told.severity,
               "Other models did not load, not listed (" +
                   std::to_string(run.modelsNotLoaded.others.times) + " x)" + told.since,
               {"Only the first " + std::to_string(kMaxKept) +
                " models are listed; Log.log holds them all."});
  }
  if (!run.failedToLoad) AddHorsesCreated(run, report);
  if (run.editsTaken > 0) {
    report.Add(Severity::kOk,
               std::to_string(run.editsTaken) + " x Horses.dat saved while the game ran and taken",
               {"The last one: " + run.lastTaken});
  }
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
