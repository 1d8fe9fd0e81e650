/*
 * Turns a simulation into figures and prints them as a text table or as JSON. FiguresOf gathers
 * everything once, from the game's counts, the record of the natives, the plugin's own log and its
 * settings file; SummaryTable and FiguresJson then read only the resulting RunFigures. Spawn
 * decisions are known from the log alone, while created horses are counted from the natives, so
 * the two are reconciled in NotCreated. Texts that came from the plugin or its files pass through
 * Shown before they are stored or printed.
 */
#include "sim/run/figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/known_models.h"
#include "common/log_line.h"
#include "common/visible_text.h"
#include "data/dict_data_file.h"
#include "sim/run/plugin_log.h"
#include "sim/run/simulation.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

// Standard deviations to each side of the mean that hold 95% of a normal distribution.
constexpr double kZ95 = 1.959963984540054;
constexpr size_t kStopLogLines = 6;  // of a stopped plugin's log, in the summary
constexpr size_t kShown = 200;       // bytes of a text of the plugin's shown at most

}  // namespace

std::string Shown(std::string_view text) {
  return common::VisibleText(text, kShown);
}

// Rounds to the nearest second before splitting, so the parts carry correctly: 3725.6 becomes 3726
// and prints as 1:02:06. Hours are not wrapped at 24. The seconds must not be negative, since they
// are cast to an unsigned number.
std::string ClockTime(double seconds) {
  auto whole = static_cast<uint64_t>(std::llround(seconds));
  return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

// The Wilson score interval for a share of hits, which stays useful for few trials and for shares
// near 0 or 1. With 5 hits in 10 trials the centre is 0.5 and the half width about 0.263, giving
// 0.237 to 0.763. Hits must not exceed trials, or the square root may be taken of a negative
// number.
Interval WilsonInterval(uint64_t hits, uint64_t trials) {
  // Without trials nothing is known of the rate, so the interval is the whole range; this also
  // keeps the division by n away from 0.
  if (trials == 0) return {0.0, 1.0};
  double n = static_cast<double>(trials);
  double p = static_cast<double>(hits) / n;
  double z2 = kZ95 * kZ95;
  double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At the ends the interval reaches 0 or 1 exactly, which rounding can miss.
  double low = hits == 0 ? 0.0 : std::max(0.0, centre - half);
  // With every trial a hit, centre + half is 1 in exact arithmetic but may round to just below it,
  // and a chance of 1 would then be judged outside.
  double high = hits == trials ? 1.0 : std::min(1.0, centre + half);
  return {low, high};
}

std::string RateVerdict(const std::optional<float>& spawnFrequency, uint64_t examined,
                        const Interval& interval) {
  // Must come before the value is read below: an empty optional means that the setting gave no
  // usable number.
  if (!spawnFrequency) return "no spawn_frequency in use";
  // The interval of no trials is 0 to 1 and contains every chance, so without this line a run that
  // tested nothing would be reported as "within".
  if (examined == 0) return "no wild horse examined";
  // A NaN never compares true: the plugin then never adds a horse.
  double p = std::isnan(*spawnFrequency) ? 0.0 : std::clamp(double{*spawnFrequency}, 0.0, 1.0);
  // The chance was first brought into 0 to 1, so a setting of 2.5 is compared as 1, the highest
  // rate that can be observed.
  return interval.Contains(p) ? "within" : "OUTSIDE";
}

// Only a count of exactly 1 takes the singular; 0 takes the plural.
std::string Counted(uint64_t count, std::string_view one, std::string_view many) {
  return fmt::format("{} {}", count, count == 1 ? one : many);
}

// JSON has no number for NaN or an infinity, and the library would write each of them as null.
// Strings keep them apart from one another and from a figure that is missing.
nlohmann::json JsonFigure(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

namespace {

// Why a model name the game has no model for never loads, when the name
// itself tells: a byte that the plugin keeps and the game does not fold away.
std::string WhyNeverLoaded(std::string_view model) {
  // The test for an empty name comes first because back() on an empty view is undefined.
  if (!model.empty() && model.back() == '\r')
    return " (the name ends in a CR, a lone carriage return: the game has no such model)";
  return common::IsWellFormedModelName(model) ? " (no model of the game)"
                                              : " (the game has no such model)";
}

// Why decisions of the run created no horse, from the plugin's log, with the
// world's word on a model that never loaded.
std::map<std::string, uint64_t> NotCreated(const PluginLogFigures& log, const ModelCatalog& models,
                                           uint64_t created) {
  // Keys are the reasons as they will be printed, so the table and the JSON show the same words.
  std::map<std::string, uint64_t> why;
  if (log.noModelConfigured != 0)
    why["no horse model configured (horse_models is empty or missing)"] = log.noModelConfigured;
  // From here `ended` holds the decisions not yet explained, and each known outcome is taken off
  // in turn. With 10 decisions, 2 without a model configured, 3 whose model never loaded and 4
  // horses created, 10 - 2 - 3 - 4 leaves 1 still loading. This first subtraction relies on the
  // log figures counting the decisions without a model among all decisions.
  uint64_t ended = log.spawnDecisions - log.noModelConfigured;
  for (const auto& [model, count] : log.modelNotLoaded) {
    // A horse model of the game (or another model of the world) that did not
    // load is named as it is; any other name is none of the game's horses.
    bool known = common::IsKnownHorseModel(model) || models.Find(JenkinsHash(model)) != nullptr;
    why[fmt::format("model never loaded: \"{}\"{}", Shown(model),
                    known ? "" : WhyNeverLoaded(model))] = count;
    // The counts are unsigned: taking off no more than is left stops at 0 instead of wrapping to a
    // huge number. The same holds for the horses created, which come from another source than the
    // log.
    ended -= std::min(ended, count);
  }
  // A decision whose creation was still waiting for its model at the end.
  ended -= std::min(ended, created);
  if (ended != 0) why["model still loading when the run ended"] = ended;
  return why;
}

}  // namespace

// Takes a snapshot of the run as it stands, so it can be called for a run on one settings file as
// well as at the end. `wallSeconds` is only passed through to the output.
RunFigures FiguresOf(const Simulation& simulation, double wallSeconds) {
  const GameState& game = simulation.Game().state;
  const PluginRecord& record = simulation.Game().record;
  const GameCounts& counts = game.Counts();
  const PluginStats& stats = record.Stats();
  std::vector<std::string> lines = simulation.RunLog();
  std::vector<std::string> messages;
  messages.reserve(lines.size());
  // Only the message part of each line is kept for the readers of the log, copied into a string of
  // its own.
  for (const std::string& line : lines) messages.emplace_back(common::SplitLogLine(line).message);
  PluginLogFigures log = PluginLogFiguresOf(messages);

  RunFigures f;
  f.pluginStopped = simulation.PluginStopped();
  if (f.pluginStopped) {
    // The last lines with text: the banner's own line break leaves an empty one.
    for (auto line = lines.rbegin(); line != lines.rend() && f.lastLogLines.size() < kStopLogLines;
         ++line) {
      // The walk goes backwards from the end of the log, so each line is put in front of those
      // found before it and the result reads in the log's order.
      if (!line->empty()) f.lastLogLines.insert(f.lastLogLines.begin(), Shown(*line));
    }
    f.stopMeaning = StopMeaning(messages, simulation.Settings());
  }
  f.gameSeconds = game.GameSeconds();
  f.ticks = counts.ticks;
  f.fps = game.Options().fps;
  f.seed = game.Options().seed;
  f.distanceRidden = simulation.GetPopulation().Route().Travelled();
  f.pedCreatedEvents = counts.pedCreatedEvents;
  f.wildHorses = counts.wildHorseEvents;
  f.eventsExamined = stats.eventsExamined;
  f.wildHorsesExamined = stats.wildHorsesExamined;
  f.eventsMissed = stats.eventsMissed;
  f.settings = ReadPluginSettings(simulation.Settings());
  // A log without lines makes the decision count below 0 for want of evidence, not because nothing
  // was decided. The outputs check this flag before they show that count.
  f.logWritten = !lines.empty();
  // Read from the log's messages, unlike the horses created on the next line, which the record
  // counted as the natives made them.
  f.spawnDecisions = log.spawnDecisions;
  f.horsesCreated = stats.horsesCreated;
  f.rate = stats.wildHorsesExamined == 0 ? 0.0
                                         : static_cast<double>(f.spawnDecisions) /
                                               static_cast<double>(stats.wildHorsesExamined);
  // Capped because the decisions and the examined horses come from different sources: more hits
  // than trials would give a share above 1 and could turn the interval into NaN. The rate itself
  // is left uncapped, so such a mismatch stays visible.
  f.rateInterval = WilsonInterval(std::min(f.spawnDecisions, stats.wildHorsesExamined),
                                  stats.wildHorsesExamined);
  f.notCreated = NotCreated(log, game.Models(), stats.horsesCreated);
  // Adds up instead of assigning, since two long failure texts that differ only past the shown
  // part end up under one key.
  for (const auto& [text, count] : log.caughtFailures) f.caughtFailures[Shown(text)] += count;
  f.passes = stats.passes;
  f.nativesPerPassMean = stats.passes == 0 ? 0.0
                                           : static_cast<double>(stats.passNativesTotal) /
                                                 static_cast<double>(stats.passes);
  f.nativesPerPassMax = stats.passNativesMax;
  f.unknownNatives = simulation.Host().UnknownNatives();
  f.noEntityCalls = stats.noEntityCalls;
  // Counts the record's list, which stays empty when the record keeps no history.
  f.notifications = record.Notifications().size();
  f.edits = EditsFiguresOf(simulation);
  f.keys = KeysFiguresOf(simulation);
  f.logPath = Shown(simulation.LogPath().string());
  f.logKept = simulation.GameDirKept();
  // Left empty otherwise, and SummaryTable takes an empty path as a sign to leave out the rows
  // about the kept folder.
  if (simulation.HasPlaceholders()) f.gameDirKept = Shown(simulation.GamePath().string());
  f.wallSeconds = wallSeconds;
  return f;
}

// The cases go from settings that never loaded, through NaN and an ordinary number, to text that
// gave no number. NaN is tested before the ordinary case, which would otherwise print it as a
// plain value.
std::string SpawnFrequencyText(const RunFigures& f) {
  const PluginSettings& s = f.settings;
  if (!s.loaded) return "never read: the settings did not load";
  if (s.spawnFrequency && std::isnan(*s.spawnFrequency))
    return "nan: no chance compares with it, the plugin never adds a horse";
  if (s.spawnFrequency) {
    // An empty text beside a value means that the file did not set the key, so the number shown is
    // the default.
    return s.spawnFrequencyText.empty()
               ? fmt::format("{} (not set: the default)", *s.spawnFrequency)
               : fmt::format("{}", *s.spawnFrequency);
  }
  // A failure to convert has two causes, told apart by the failure's message: a number that a
  // float cannot hold, or text that is no number.
  bool outOfRange = s.spawnFrequencyFailure == kNumberOutOfRange;
  return fmt::format(
      "\"{}\" is {}: the plugin raises \"{}\" at every wild horse", Shown(s.spawnFrequencyText),
      outOfRange ? "a number out of a float's range" : "no number", Shown(s.spawnFrequencyFailure));
}

namespace {

// Whether the whole run's spawn rate agrees with the spawn_frequency in use.
std::string RunRateVerdict(const RunFigures& f) {
  // The order matters: a stopped plugin or a missing log leaves no decision count worth comparing,
  // so both are ruled out before the rate is judged.
  if (f.pluginStopped) return "the plugin stopped";
  if (!f.logWritten) return "decisions unknown";
  for (const EditFigures& edit : f.edits.edits) {
    // One taken edit is enough: the run then had more than one set of settings in use, and its
    // overall rate cannot be held against a single chance. Edits with another outcome do not
    // prevent the comparison.
    if (edit.outcome == "taken") return "settings edited, see each stretch below";
  }
  return RateVerdict(f.settings.spawnFrequency, f.wildHorsesExamined, f.rateInterval);
}

}  // namespace

std::string SummaryTable(const RunFigures& f) {
  std::string out;
  // Values line up after the labels; a longer label keeps two blanks before its value.
  auto row = [&out](std::string_view label, const std::string& value) {
    // The inner braces take the width as an argument. A label of up to 34 characters is padded to
    // 36; one of 40 gets 42. An empty label gives a continuation row whose text lines up under the
    // values.
    out += fmt::format("  {:<{}}{}\n", label, std::max<size_t>(36, label.size() + 2), value);
  };
  if (f.pluginStopped) {
    // Printed before the title so that a reader meets it ahead of figures that cover only part of
    // the run. No completed pass is taken to mean that the plugin stopped at start-up.
    out += fmt::format(
        "THE PLUGIN STOPPED {}: its script ended and it did nothing more in this run.\n",
        f.passes == 0 ? "at start-up" : "after " + Counted(f.passes, "pass", "passes"));
    out += fmt::format("  {}\n", f.stopMeaning);
    out += "  The plugin's last log lines:\n";
    for (const std::string& line : f.lastLogLines) out += fmt::format("    {}\n", line);
  }
  out += fmt::format("Tamberlo in the simulated world (seed {}, {} fps)\n", f.seed, f.fps);
  row("game time", fmt::format("{}  ({}, {:.1f} km ridden)", ClockTime(f.gameSeconds),
                               Counted(f.ticks, "tick", "ticks"), f.distanceRidden / 1000.0));
  row("ped-created events", std::to_string(f.pedCreatedEvents));
  row("wild horses seen", std::to_string(f.wildHorses));
  row("events examined", fmt::format("{}  ({})", f.eventsExamined,
                                     Counted(f.wildHorsesExamined, "wild horse", "wild horses")));
  // Events are missed while the spawner cools down, and also after a failure
  // ends the pass that was reading them.
  row(f.pluginStopped             ? "events never read (plugin stopped)"
      : !f.caughtFailures.empty() ? "events never read (cooling, or after a failure)"
      : !f.keys.off.empty()       ? "events never read (cooling, or paused)"
                                  : "events while cooling down",
      std::to_string(f.eventsMissed));
  row("spawn_frequency", SpawnFrequencyText(f));
  if (f.settings.loaded)
    row("horse_models", fmt::format("{} model{}", f.settings.horseModels.size(),
                                    f.settings.horseModels.size() == 1 ? "" : "s"));
  row("spawn decisions", f.logWritten ? std::to_string(f.spawnDecisions)
                                      : "unknown: the plugin wrote no log line in this run");
  row("extra horses created", std::to_string(f.horsesCreated));
  row("spawn rate per examined wild horse",
      fmt::format("{:.4f} = {}/{}  (95% {:.4f} to {:.4f}: {})", f.rate, f.spawnDecisions,
                  f.wildHorsesExamined, f.rateInterval.low, f.rateInterval.high,
                  RunRateVerdict(f)));
  // The total comes first and its reasons follow as continuation rows, the same layout as for
  // caught failures and unknown natives.
  uint64_t failed = 0;
  for (const auto& [why, count] : f.notCreated) failed += count;
  row("decisions that created nothing", std::to_string(failed));
  for (const auto& [why, count] : f.notCreated) row("", fmt::format("{} x {}", count, why));
  if (!f.caughtFailures.empty()) {
    uint64_t caught = 0;
    for (const auto& [text, count] : f.caughtFailures) caught += count;
    row("failures the plugin caught", std::to_string(caught));
    for (const auto& [text, count] : f.caughtFailures) row("", fmt::format("{} x {}", count, text));
  }
  row("natives per pass", fmt::format("mean {:.2f}, max {}  ({})", f.nativesPerPassMean,
                                      f.nativesPerPassMax, Counted(f.passes, "pass", "passes")));
  uint64_t unknown = 0;
  for (const auto& [hash, count] : f.unknownNatives) unknown += count;
  row("unknown natives", unknown == 0 ? "none" : Counted(unknown, "call", "calls"));
  for (const auto& [hash, count] : f.unknownNatives)
    row("", fmt::format("0x{:016X} x {}", hash, count));
  // This row and the next appear only when there is something to report, whereas unknown natives
  // always get a row, with "none" for 0.
  if (f.noEntityCalls != 0) row("natives given no entity", std::to_string(f.noEntityCalls));
  if (f.notifications != 0) row("notifications shown", std::to_string(f.notifications));
  row("wall time", fmt::format("{:.2f} s", f.wallSeconds));
  row("log", f.logKept ? f.logPath : f.logPath + "  (removed at exit; --keep keeps it)");
  if (!f.gameDirKept.empty()) {
    row("game folder kept", f.gameDirKept);
    row("", "a game folder for tamberlo-check --game-dir: Tamberlo/ with Horses.dat and Log.log,");
    row("", "and placeholders of RDR2.exe, ScriptHookRDR2.dll, dinput8.dll and Tamberlo.asi");
    row("", "(headers only: the simulator ran the plugin's Linux module)");
  }
  out += EditsTable(f.edits);
  out += KeysTable(f.keys);
  return out;
}

nlohmann::json FiguresJson(const RunFigures& f) {
  // Object keys in JSON are strings, so each hash is written as 0x and 16 hex digits, the same
  // form as in the table.
  nlohmann::json unknown = nlohmann::json::object();
  for (const auto& [hash, count] : f.unknownNatives)
    unknown[fmt::format("0x{:016X}", hash)] = count;
  const PluginSettings& s = f.settings;
  std::vector<std::string> shownModels;
  for (const std::string& model : s.horseModels) shownModels.push_back(Shown(model));
  // Null marks a figure that is not known, such as the decisions of a run without a log, so a
  // reader of the JSON can tell it from a true 0.
  nlohmann::json json = {
      {"status", f.pluginStopped ? "stopped" : "running"},
      {"seed", f.seed},
      {"fps", f.fps},
      {"gameSeconds", f.gameSeconds},
      {"ticks", f.ticks},
      {"distanceRidden", f.distanceRidden},
      {"pedCreatedEvents", f.pedCreatedEvents},
      {"wildHorses", f.wildHorses},
      {"eventsExamined", f.eventsExamined},
      {"wildHorsesExamined", f.wildHorsesExamined},
      {"eventsNotRead", f.eventsMissed},
      {"settingsLoaded", s.loaded},
      {"spawnFrequency", s.spawnFrequency ? JsonFigure(*s.spawnFrequency) : nullptr},
      {"spawnFrequencyFailure",
       s.spawnFrequencyFailure.empty() ? nullptr : nlohmann::json(Shown(s.spawnFrequencyFailure))},
      {"horseModels", shownModels},
      {"spawnDecisions", f.logWritten ? nlohmann::json(f.spawnDecisions) : nullptr},
      {"horsesCreated", f.horsesCreated},
      {"spawnRate", f.rate},
      {"spawnRate95", {f.rateInterval.low, f.rateInterval.high}},
      {"notCreated", f.notCreated},
      {"caughtFailures", f.caughtFailures},
      {"passes", f.passes},
      {"nativesPerPassMean", f.nativesPerPassMean},
      {"nativesPerPassMax", f.nativesPerPassMax},
      {"unknownNatives", unknown},
      {"nativesGivenNoEntity", f.noEntityCalls},
      {"notifications", f.notifications},
      {"log", f.logPath},
      {"logKept", f.logKept},
      {"wallSeconds", f.wallSeconds},
  };
  // Merges the members of the edits' object into the top level, where a member of the same name
  // would replace one set above. Runs without edits or key presses do not get these members at
  // all.
  if (!f.edits.edits.empty()) json.update(EditsJson(f.edits));
  if (!f.keys.presses.empty()) json.update(KeysJson(f.keys));
  // These two members exist only when "status" is "stopped", so a reader should check that first.
  if (f.pluginStopped) {
    json["stopMeaning"] = f.stopMeaning;
    json["lastLogLines"] = f.lastLogLines;
  }
  return json;
}

}  // namespace tamberlo::sim
