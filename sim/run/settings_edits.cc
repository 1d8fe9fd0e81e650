/*
 * Follows edits of the settings file from the command line to the report. CheckEditOption judges
 * the option's text and ReadEditOption then takes it apart and loads the file. After the run,
 * EditsFiguresOf cuts the run at the edits' marks into stretches, each with the settings in force,
 * and has EditOutcome read from the log what became of each edit. EditsTable and EditsJson present
 * those same figures. There is one stretch more than there are edits, and edit i stands between
 * stretches i and i + 1.
 */
#include "sim/run/settings_edits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "data/dict_data_file.h"
#include "sim/run/figures.h"
#include "sim/run/option_checks.h"
#include "sim/run/plugin_log.h"
#include "sim/run/simulation.h"

namespace tamberlo::sim {
namespace {

// Gives the number in use, or the text as written with the reason it gave none. The reason is told
// by comparing the failure's message, so kNumberOutOfRange must stay the very text that the
// reading raises.
std::string SpawnFrequencyOf(const PluginSettings& s) {
  if (!s.loaded) return "none";
  if (s.spawnFrequency) return fmt::format("{}", *s.spawnFrequency);
  return fmt::format(
      "\"{}\" ({})", Shown(s.spawnFrequencyText),
      s.spawnFrequencyFailure == kNumberOutOfRange ? "a number out of range" : "no number");
}

}  // namespace

std::string CheckEditOption(const std::string& text, double minutes) {
  // Only the first colon divides, so the file's path may hold more of them: "2:C:/a.dat" gives "2"
  // and "C:/a.dat".
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    return fmt::format("\"{}\" is not MINUTES:FILE (the game time of the edit, then the file)",
                       text);
  // An edit saved as the run ends is never read: the run has no time left.
  std::string problem = CheckDecimal(text.substr(0, colon), 0, minutes, true, true);
  // Both ends are refused: in a run of 10 minutes, 0 and 10 fail while 9.5 passes.
  if (!problem.empty())
    return problem +
           " (the edit's game minutes, before the run's end: an edit saved as the run "
           "ends is never read)";
  std::string file = text.substr(colon + 1);
  // With an error code the test does not throw on a path the system cannot examine; such a path
  // counts as no file.
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error))
    return fmt::format("\"{}\" is not an existing file", file);
  return "";
}

EditFigures EditOutcome(const std::vector<std::string>& messages, bool lastEdit,
                        bool pluginStopped) {
  EditFigures edit;
  // This is the answer when the log is silent about the edit. The loop below overwrites it, so the
  // last matching message wins: a "kept" followed by a "taken" ends as taken.
  edit.outcome = "not seen";
  edit.said = lastEdit ? (pluginStopped ? "the plugin had stopped"
                                        : "the plugin had not looked again when the run ended")
                       : "replaced by the next edit before the plugin looked";
  for (const std::string& m : messages) {
    common::PluginLogKind kind = common::ReadPluginLogLine(m).kind;
    if (kind == common::PluginLogKind::kSettingsReadAgain) {
      edit.outcome = "taken";
      edit.said = Shown(m);
    } else if (kind == common::PluginLogKind::kSettingsKept) {
      edit.outcome = "kept";
      edit.said = Shown(m);
    }
  }
  return edit;
}

// Expects text that CheckEditOption has accepted, since stod throws when there is no number before
// the colon. When the file cannot be read it returns false, with `minutes` and `file` already set
// and `bytes` unchanged.
bool ReadEditOption(const std::string& text, SettingsEdit& edit) {
  size_t colon = text.find(':');
  edit.minutes = std::stod(text.substr(0, colon));
  edit.file = text.substr(colon + 1);
  std::optional<std::string> bytes = ReadFileBytes(edit.file);
  if (!bytes) return false;
  edit.bytes = *bytes;
  return true;
}

EditsFigures EditsFiguresOf(const Simulation& simulation) {
  EditsFigures f;
  const std::vector<EditMark>& marks = simulation.EditMarks();
  if (marks.empty()) return f;
  std::vector<std::string> messages;
  // One message per log line, in the log's order, because the marks' `logLines` are used as
  // positions in this list.
  for (const std::string& line : simulation.RunLog())
    messages.emplace_back(common::SplitLogLine(line).message);
  double fps = simulation.Game().state.Options().fps;

  // The stretches run from one edit's line in the log (or its save, when the
  // plugin told nothing of it) to the next, the last to the run's end. What
  // the plugin made of an edit is read from its save to the next save.
  const RunMark start;
  // The end is read from the simulation as it stands now, so the figures reach only as far as the
  // moment of this call.
  const RunMark end{simulation.Game().state.Tick(), simulation.Game().record.Stats(),
                    messages.size()};
  auto boundary = [](const EditMark& mark) -> const RunMark& {
    return mark.told ? *mark.told : mark.saved;
  };
  // Copies the messages from a's position up to, but not including, b's, so neighbouring windows
  // share no line. `a` must not lie after `b`.
  auto window = [&messages](const RunMark& a, const RunMark& b) {
    return std::vector<std::string>(messages.begin() + static_cast<ptrdiff_t>(a.logLines),
                                    messages.begin() + static_cast<ptrdiff_t>(b.logLines));
  };
  // These two carry over from stretch to stretch and change only when an edit was taken. After one
  // that was kept or not seen, the next stretch still reports the earlier settings.
  PluginSettings inUse = ReadPluginSettings(simulation.Settings());
  std::string inUseFrom = "start-up";
  // With two edits this makes three rounds: start to first edit, first to second, second to end.
  // Round i first judges edit i - 1, which opens the stretch, and then measures the stretch.
  for (size_t i = 0; i <= marks.size(); ++i) {
    bool last = i == marks.size();
    const RunMark& from = i == 0 ? start : boundary(marks[i - 1]);
    const RunMark& to = last ? end : boundary(marks[i]);
    if (i > 0) {
      // Edits and marks are matched by position, so both lists must be in the same order.
      const SettingsEdit& saved = simulation.Edits()[i - 1];
      const EditMark& mark = marks[i - 1];
      EditFigures edit = EditOutcome(window(mark.saved, last ? end : marks[i].saved), last,
                                     simulation.PluginStopped());
      edit.gameSeconds = static_cast<double>(mark.saved.tick) / fps;
      if (mark.told) edit.toldSeconds = static_cast<double>(mark.told->tick) / fps;
      edit.file = Shown(saved.file);
      // This has to come before the stretch is filled in below, so that a taken edit's settings
      // count for the stretch it opens.
      if (edit.outcome == "taken") {
        inUse = ReadPluginSettings(saved.bytes);
        inUseFrom = edit.file;
      }
      f.edits.push_back(edit);
    }
    StretchFigures stretch;
    stretch.fromSeconds = static_cast<double>(from.tick) / fps;
    stretch.toSeconds = static_cast<double>(to.tick) / fps;
    stretch.settingsFrom = inUseFrom;
    stretch.startsAtSave = i > 0 && !marks[i - 1].told;
    stretch.settings = inUse;
    // The statistics are running totals, so a stretch's share is the difference: 140 at its end
    // and 100 at its start make 40.
    stretch.wildHorsesExamined = to.stats.wildHorsesExamined - from.stats.wildHorsesExamined;
    stretch.horsesCreated = to.stats.horsesCreated - from.stats.horsesCreated;
    stretch.spawnDecisions = PluginLogFiguresOf(window(from, to)).spawnDecisions;
    f.stretches.push_back(stretch);
  }
  return f;
}

std::string EditsTable(const EditsFigures& f) {
  if (f.edits.empty()) return "";
  std::string out = "Edits of Tamberlo/Horses.dat (the plugin looks at it once a second)\n";
  auto stretchRow = [&out](const StretchFigures& s) {
    // The interval is for a proportion, so the decisions are capped at the horses examined. The
    // rate below is not capped: 5 decisions on 4 horses print as 1.2500, with the interval of 4
    // out of 4.
    Interval interval =
        WilsonInterval(std::min(s.spawnDecisions, s.wildHorsesExamined), s.wildHorsesExamined);
    double rate = s.wildHorsesExamined == 0 ? 0.0
                                            : static_cast<double>(s.spawnDecisions) /
                                                  static_cast<double>(s.wildHorsesExamined);
    std::string verdict = RateVerdict(s.settings.spawnFrequency, s.wildHorsesExamined, interval);
    out += fmt::format(
        "  {} to {}  settings of {}{}, spawn_frequency {}: {} / {} = {:.4f} (95% {:.4f} to "
        "{:.4f}: {}), {}\n",
        ClockTime(s.fromSeconds), ClockTime(s.toSeconds), s.settingsFrom,
        s.startsAtSave ? " (from the save: the plugin told nothing of the edit)" : "",
        SpawnFrequencyOf(s.settings),
        Counted(s.spawnDecisions, "spawn decision", "spawn decisions"),
        Counted(s.wildHorsesExamined, "examined wild horse", "examined wild horses"), rate,
        interval.low, interval.high, verdict,
        Counted(s.horsesCreated, "extra horse", "extra horses"));
  };
  // The stretch before the first edit has no edit line above it. EditsFiguresOf adds a stretch
  // whenever it adds an edit, so front() exists here.
  stretchRow(f.stretches.front());
  for (size_t i = 0; i < f.edits.size(); ++i) {
    const EditFigures& e = f.edits[i];
    out += fmt::format("  edit at {}  {}: {}{}: {}\n", ClockTime(e.gameSeconds), e.file, e.outcome,
                       e.toldSeconds ? " at " + ClockTime(*e.toldSeconds) : "", e.said);
    if (i + 1 < f.stretches.size()) stretchRow(f.stretches[i + 1]);
  }
  return out;
}

// Times stay plain seconds here instead of clock text. What is unknown becomes null: `toldSeconds`
// when the plugin told nothing of the edit, `spawnFrequency` when the settings gave no number.
nlohmann::json EditsJson(const EditsFigures& f) {
  nlohmann::json edits = nlohmann::json::array();
  for (const EditFigures& e : f.edits) {
    edits.push_back({{"gameSeconds", e.gameSeconds},
                     {"toldSeconds", e.toldSeconds ? nlohmann::json(*e.toldSeconds) : nullptr},
                     {"file", e.file},
                     {"outcome", e.outcome},
                     {"said", e.said}});
  }
  nlohmann::json stretches = nlohmann::json::array();
  for (const StretchFigures& s : f.stretches) {
    const PluginSettings& in = s.settings;
    std::vector<std::string> shownModels;
    for (const std::string& model : in.horseModels) shownModels.push_back(Shown(model));
    stretches.push_back({
        {"fromSeconds", s.fromSeconds},
        {"toSeconds", s.toSeconds},
        {"settingsFrom", s.settingsFrom},
        {"startsAtSave", s.startsAtSave},
        {"spawnFrequency", in.spawnFrequency ? JsonFigure(*in.spawnFrequency) : nullptr},
        {"horseModels", shownModels},
        {"wildHorsesExamined", s.wildHorsesExamined},
        {"spawnDecisions", s.spawnDecisions},
        {"horsesCreated", s.horsesCreated},
    });
  }
  return {{"edits", edits}, {"stretches", stretches}};
}

}  // namespace tamberlo::sim
