#include "sim/run/settings_edits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "sim/run/figures.h"
#include "sim/run/option_checks.h"
#include "sim/run/plugin_log.h"
#include "sim/run/simulation.h"

namespace tamberlo::sim {
namespace {

std::string SpawnFrequencyOf(const PluginSettings& s) {
  if (!s.loaded) return "none";
  if (s.spawnFrequency) return fmt::format("{}", *s.spawnFrequency);
  return fmt::format("\"{}\" (no number)", Shown(s.spawnFrequencyText));
}

}  // namespace

std::string CheckEditOption(const std::string& text, double minutes) {
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    return fmt::format("\"{}\" is not MINUTES:FILE (the game time of the edit, then the file)",
                       text);
  // An edit saved as the run ends is never read: the run has no time left.
  std::string problem = CheckDecimal(text.substr(0, colon), 0, minutes, true, true);
  if (!problem.empty())
    return problem +
           " (the edit's game minutes, before the run's end: an edit saved as the run "
           "ends is never read)";
  std::string file = text.substr(colon + 1);
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error))
    return fmt::format("\"{}\" is not an existing file", file);
  return "";
}

EditFigures EditOutcome(const std::vector<std::string>& messages, bool lastEdit,
                        bool pluginStopped) {
  EditFigures edit;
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
  for (const std::string& line : simulation.RunLog())
    messages.emplace_back(common::SplitLogLine(line).message);
  double fps = simulation.Game().state.Options().fps;

  // The stretches run from one mark to the next, the last to the run's end.
  EditMark start;
  EditMark end{simulation.Game().state.Tick(), simulation.Game().record.Stats(), messages.size()};
  PluginSettings inUse = ReadPluginSettings(simulation.Settings());
  std::string inUseFrom = "start-up";
  for (size_t i = 0; i <= marks.size(); ++i) {
    const EditMark& from = i == 0 ? start : marks[i - 1];
    const EditMark& to = i == marks.size() ? end : marks[i];
    auto window = [&messages](const EditMark& a, const EditMark& b) {
      return std::vector<std::string>(messages.begin() + static_cast<ptrdiff_t>(a.logLines),
                                      messages.begin() + static_cast<ptrdiff_t>(b.logLines));
    };
    if (i > 0) {
      const SettingsEdit& saved = simulation.Edits()[i - 1];
      EditFigures edit =
          EditOutcome(window(from, to), i == marks.size(), simulation.PluginStopped());
      edit.gameSeconds = static_cast<double>(from.tick) / fps;
      edit.file = Shown(saved.file);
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
    stretch.settings = inUse;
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
    Interval interval =
        WilsonInterval(std::min(s.spawnDecisions, s.wildHorsesExamined), s.wildHorsesExamined);
    double rate = s.wildHorsesExamined == 0 ? 0.0
                                            : static_cast<double>(s.spawnDecisions) /
                                                  static_cast<double>(s.wildHorsesExamined);
    std::string verdict = RateVerdict(s.settings.spawnFrequency, s.wildHorsesExamined, interval);
    out += fmt::format(
        "  {} to {}  settings of {}, spawn_frequency {}: {} / {} = {:.4f} (95% {:.4f} to {:.4f}: "
        "{}), {}\n",
        ClockTime(s.fromSeconds), ClockTime(s.toSeconds), s.settingsFrom,
        SpawnFrequencyOf(s.settings),
        Counted(s.spawnDecisions, "spawn decision", "spawn decisions"),
        Counted(s.wildHorsesExamined, "examined wild horse", "examined wild horses"), rate,
        interval.low, interval.high, verdict,
        Counted(s.horsesCreated, "extra horse", "extra horses"));
  };
  stretchRow(f.stretches.front());
  for (size_t i = 0; i < f.edits.size(); ++i) {
    const EditFigures& e = f.edits[i];
    out += fmt::format("  edit at {}  {}: {}: {}\n", ClockTime(e.gameSeconds), e.file, e.outcome,
                       e.said);
    if (i + 1 < f.stretches.size()) stretchRow(f.stretches[i + 1]);
  }
  return out;
}

nlohmann::json EditsJson(const EditsFigures& f) {
  nlohmann::json edits = nlohmann::json::array();
  for (const EditFigures& e : f.edits) {
    edits.push_back({{"gameSeconds", e.gameSeconds},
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
