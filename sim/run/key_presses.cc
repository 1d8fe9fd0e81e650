/*
 * Checks and reads the key presses given as options, then works out after the run what came of
 * them. KeysFiguresOf credits the plugin's recorded switches to presses, and turns each switch-off
 * into a stretch reaching to the next switch or the run's end. A stretch's figures are differences
 * between the running totals stored in the marks at its two ends, except the spawn decisions,
 * which are counted from the log lines between them. KeysTable and KeysJson only format the
 * result.
 */
#include "sim/run/key_presses.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "shared/key_names.h"
#include "sim/run/figures.h"
#include "sim/run/option_checks.h"
#include "sim/run/plugin_log.h"
#include "sim/run/simulation.h"

namespace tamberlo::sim {

std::string CheckKeyOption(const std::string& text, double minutes) {
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    return fmt::format("\"{}\" is not MINUTES:NAME (the game time of the press, then the key)",
                       text);
  // The start is allowed and the end is not: in a run of 30 minutes, 0 passes and 30 is refused.
  std::string problem = CheckDecimal(text.substr(0, colon), 0, minutes, false, true);
  if (!problem.empty()) return problem + " (the press's game minutes, before the run's end)";
  std::string name = text.substr(colon + 1);
  if (!KeyCodeOf(name))
    return fmt::format(
        "\"{}\" names no key; give F1-F12, A-Z, 0-9, NumPad0-NumPad9, Insert, Delete, Home, End, "
        "PageUp, PageDown, Pause or ScrollLock",
        name);
  return "";
}

// Needs text that CheckKeyOption accepted: without a number std::stod throws, and an unknown key
// would leave no code to dereference. The name is taken back from the code, so it has the one
// spelling that KeysFiguresOf compares with the marks, however the option wrote it.
KeyPress ReadKeyOption(const std::string& text) {
  size_t colon = text.find(':');
  KeyPress press;
  press.minutes = std::stod(text.substr(0, colon));
  press.code = *KeyCodeOf(text.substr(colon + 1));
  press.name = KeyNameOf(press.code);
  return press;
}

KeysFigures KeysFiguresOf(const Simulation& simulation) {
  KeysFigures f;
  if (simulation.Keys().empty()) return f;
  double fps = simulation.Game().state.Options().fps;
  const std::vector<SwitchMark>& marks = simulation.SwitchMarks();
  // A switch belongs to the last press of its key at or before its pass:
  // presses of one key within a tick are one release.
  const std::vector<KeyPress>& keys = simulation.Keys();
  // The press's minutes become the nearest tick: 1.5 minutes at 30 fps is tick 2700. Reported
  // times are worked back from this tick, so they can differ slightly from the option's.
  auto tickOf = [fps](const KeyPress& key) {
    return static_cast<uint64_t>(std::llround(key.minutes * 60.0 * fps));
  };
  std::vector<bool> taken(marks.size(), false);
  for (size_t i = 0; i < keys.size(); ++i) {
    uint64_t tick = tickOf(keys[i]);
    PressFigures press{static_cast<double>(tick) / fps, keys[i].name, "no switch"};
    for (size_t m = 0; m < marks.size(); ++m) {
      // Stops at the first free switch of this key that is not before the press.
      if (taken[m] || marks[m].key != keys[i].name || marks[m].tick < tick) continue;
      bool later = false;
      // With presses of one key at ticks 100 and 200 and its first switch at 205, the press at 200
      // lies nearer, so the first press stays "no switch" and the second takes the switch.
      for (size_t j = i + 1; j < keys.size(); ++j)
        later = later || (keys[j].code == keys[i].code && tickOf(keys[j]) <= marks[m].tick);
      if (!later) {
        taken[m] = true;
        press.outcome = marks[m].on ? "resumed" : "paused";
      }
      // Leaves even when the switch was not taken: a switch further on would belong to the later
      // press as well.
      break;
    }
    f.presses.push_back(press);
  }
  // One message for each log line, in the same order, because the marks' logLine values are used
  // as indexes into this list.
  std::vector<std::string> messages;
  for (const std::string& line : simulation.RunLog())
    messages.emplace_back(common::SplitLogLine(line).message);
  // A made-up mark holding the run's final totals, so that a stretch still open at the end is
  // measured like the others.
  SwitchMark end{simulation.Game().state.Tick(),
                 true,
                 "",
                 simulation.Game().record.Stats(),
                 simulation.Game().state.Counts().wildHorseEvents,
                 messages.size()};
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].on) continue;
    const SwitchMark& from = marks[i];
    const SwitchMark& to = i + 1 < marks.size() ? marks[i + 1] : end;
    OffStretch off;
    off.fromSeconds = static_cast<double>(from.tick) / fps;
    off.toSeconds = static_cast<double>(to.tick) / fps;
    // Told by address, not by content: the end mark has an empty key too, and would otherwise pass
    // for a resumption by an edit.
    off.untilEnd = &to == &end;
    off.resumedByEdit = !off.untilEnd && to.key.empty();
    // With 40 wild horses counted at the switch-off and 55 at the next mark, the stretch has 15.
    // The subtraction is unsigned, so it relies on totals that never fall.
    off.wildHorses = to.wildHorses - from.wildHorses;
    off.wildHorsesExamined = to.stats.wildHorsesExamined - from.stats.wildHorsesExamined;
    off.horsesCreated = to.stats.horsesCreated - from.stats.horsesCreated;
    // The slice runs from the first mark's logLine up to, but not including, the second's, so
    // stretches that touch share no line.
    off.spawnDecisions =
        PluginLogFiguresOf(
            std::vector<std::string>(messages.begin() + static_cast<ptrdiff_t>(from.logLine),
                                     messages.begin() + static_cast<ptrdiff_t>(to.logLine)))
            .spawnDecisions;
    f.off.push_back(off);
  }
  return f;
}

std::string KeysTable(const KeysFigures& f) {
  if (f.presses.empty()) return "";
  std::string out = "Keys pressed (toggle_key pauses and resumes the extra horses)\n";
  for (const PressFigures& p : f.presses)
    out += fmt::format("  {}  {}: {}\n", ClockTime(p.gameSeconds), p.key, p.outcome);
  for (const OffStretch& s : f.off) {
    out += fmt::format("  spawning off {} to {}{}: {} seen, {} examined, {}, {}\n",
                       ClockTime(s.fromSeconds), ClockTime(s.toSeconds),
                       s.untilEnd        ? " (the run's end)"
                       : s.resumedByEdit ? " (an edit took the key away)"
                                         : "",
                       Counted(s.wildHorses, "wild horse", "wild horses"), s.wildHorsesExamined,
                       Counted(s.spawnDecisions, "spawn decision", "spawn decisions"),
                       Counted(s.horsesCreated, "extra horse", "extra horses"));
  }
  if (f.off.empty()) out += "  spawning was never off\n";
  return out;
}

nlohmann::json KeysJson(const KeysFigures& f) {
  // Made an array from the start, so that a run without presses gives [] and not null; the same
  // holds for the stretches below.
  nlohmann::json presses = nlohmann::json::array();
  for (const PressFigures& p : f.presses)
    presses.push_back({{"gameSeconds", p.gameSeconds}, {"key", p.key}, {"outcome", p.outcome}});
  nlohmann::json off = nlohmann::json::array();
  for (const OffStretch& s : f.off) {
    off.push_back({{"fromSeconds", s.fromSeconds},
                   {"toSeconds", s.toSeconds},
                   {"untilEnd", s.untilEnd},
                   {"resumedByEdit", s.resumedByEdit},
                   {"wildHorses", s.wildHorses},
                   {"wildHorsesExamined", s.wildHorsesExamined},
                   {"spawnDecisions", s.spawnDecisions},
                   {"horsesCreated", s.horsesCreated}});
  }
  return {{"keys", presses}, {"spawningOff", off}};
}

}  // namespace tamberlo::sim
