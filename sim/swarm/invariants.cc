#include "sim/swarm/invariants.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <tuple>

#include "common/log_line.h"
#include "common/plugin_log_line.h"
#include "common/visible_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/settings_watch.h"
#include "host/natives.h"
#include "sim/run/plugin_settings.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

using common::PluginLogKind;

constexpr uint64_t kCreationSpan = 400;  // ticks a creation may wait for its model, and more

const PluginSettings& Reading(const std::string& bytes) {
  static std::map<std::string, PluginSettings> readings;
  auto known = readings.find(bytes);
  if (known == readings.end()) known = readings.emplace(bytes, ReadPluginSettings(bytes)).first;
  return known->second;
}

bool Overlaps(uint64_t from, uint64_t to, uint64_t on, uint64_t off) {
  return on < to && from < off;
}

PluginLogKind KindOf(const std::string& line) {
  return common::ReadPluginLogLine(common::SplitLogLine(line).message).kind;
}

size_t CountKind(const WorldRecord& w, PluginLogKind kind, size_t from = 0, size_t to = SIZE_MAX) {
  size_t count = 0;
  for (size_t i = from; i < std::min(to, w.log.size()); ++i) count += KindOf(w.log[i]) == kind;
  return count;
}

// The settings in use when a horse was created at `tick`: those of the last
// reload the log told of; with the log down for a while a reload may have
// gone untold, and every file saved by then may be the one.
std::vector<std::string> InUseAt(const WorldRecord& w, uint64_t tick) {
  std::vector<std::string> files = {w.plan.settings};
  for (const Reload& reload : w.reloads) {
    if (reload.tick <= tick) files = {reload.bytes};
  }
  bool untold = std::any_of(w.logDown.begin(), w.logDown.end(),
                            [tick](const auto& down) { return down.first <= tick; });
  if (untold) {
    files.push_back(w.plan.settings);  // a removed file restored
    for (const auto& [at, bytes] : w.saved) {
      if (at <= tick) files.push_back(bytes);
    }
  }
  return files;
}

// Judges every world: the script runs to the end, or it stopped.
Judgement ScriptRuns(const WorldRecord& w, CheckerProcess& checker) {
  if (!w.pluginStopped) return Judgement::Kept();
  if (w.figures.passes != 0)
    return Judgement::Broke(fmt::format("the script ended after {} passes", w.figures.passes));
  // With the log down from the start, the reason is lost with the banner.
  if (CountKind(w, PluginLogKind::kFailedToLoad) == 0 && !w.logDownAtStartUp)
    return Judgement::Broke("the script ended at start-up without \"" + std::string(kFailedToLoad) +
                            "\"");
  if (!checker.OnBytes(w.plan.settings).WillNotStart())
    return Judgement::Broke(
        "the plugin rejected its settings, the checker does not say \"will not start\"");
  return Judgement::Kept();
}

// Judges a world with a horse to hold against its settings, or decisions to
// count against their ends.
Judgement DecisionsExplained(const WorldRecord& w, CheckerProcess&) {
  for (const ExtraHorse& horse : w.horses) {
    bool inList = false;
    for (const std::string& file : InUseAt(w, horse.tick)) {
      for (const std::string& model : Reading(file).horseModels)
        inList |= JenkinsHash(model.c_str()) == horse.modelHash;
    }
    if (!inList)
      return Judgement::Broke(
          fmt::format("a horse of model 0x{:08X} (\"{}\") created at tick {} is of no model "
                      "in the settings in use",
                      horse.modelHash, common::VisibleText(horse.model, 60), horse.tick));
  }
  const bool modelsHeld = !w.horses.empty();
  // With the log down, or the host failing creations, a decision may go
  // untold or end in nothing that the record sees: only the models count.
  if (!w.logDown.empty() || !w.creationFailing.empty()) return Judgement::Of(modelsHeld, "");
  size_t creating = CountKind(w, PluginLogKind::kHorseCreated);
  size_t notLoaded = CountKind(w, PluginLogKind::kModelNotLoaded);
  size_t stillLoading = 0;
  for (const CreationFailure& failure : w.creationFailures)
    stillLoading += failure.reason == FailureReason::kStillLoading;
  // The last decision may still wait for its model when the run ends; the
  // record opens its attempt when the request is answered, so a request the
  // host fails up to the end leaves that wait unrecorded.
  bool requestFailsAtEnd =
      std::any_of(w.plan.faults.begin(), w.plan.faults.end(), [&w](const ScheduledFault& f) {
        return f.kind == FaultKind::kNativeAnswersZero && f.native == natives::kRequestModel &&
               f.off >= w.plan.Ticks();
      });
  bool mayWait = stillLoading > 0 || requestFailsAtEnd;
  size_t ended = w.horses.size() + notLoaded;
  if (creating != ended && !(creating == ended + 1 && mayWait))
    return Judgement::Broke(fmt::format(
        "{} decisions logged \"creating horse\", but {} horses were created, {} logged \"did not "
        "load\" and {} were still loading at the end",
        creating, w.horses.size(), notLoaded, stillLoading));
  return Judgement::Of(modelsHeld || creating > 0, "");
}

// Judges a world in which the plugin read an event.
Judgement EventsCounted(const WorldRecord& w, CheckerProcess&) {
  if (w.eventsPastCount == 0) return Judgement::Of(w.figures.eventsExamined > 0, "");
  return Judgement::Broke(fmt::format(
      "the plugin read {} events past the count the game gave in their pass", w.eventsPastCount));
}

// Judges a world whose log holds a line.
Judgement LogLinesRead(const WorldRecord& w, CheckerProcess&) {
  std::set<std::string> bannerLines;
  std::string banner = kBanner;
  for (size_t start = 0; start <= banner.size();) {
    size_t end = banner.find('\n', start);
    if (end == std::string::npos) end = banner.size();
    bannerLines.insert(banner.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = 0; i < w.log.size(); ++i) {
    const std::string& line = w.log[i];
    if (!common::SplitLogLine(line).stamp.empty() || bannerLines.count(line) != 0) continue;
    return Judgement::Broke(fmt::format("line {} of the log has no time stamp: {}", i + 1,
                                        common::VisibleText(line, 120)));
  }
  return Judgement::Of(!w.log.empty(), "");
}

// Judges a world that reloaded a file as an earlier reload did.
Judgement HeapFlat(const WorldRecord& w, CheckerProcess&) {
  // The watch keeps the storage of its last read for the next: a file short
  // enough to fit in a string's own room is read without a block before any
  // longer file, and into the kept block after one.
  const size_t inlineRoom = std::string().capacity();
  // Reloads alike in what they leave on the heap: the same file, with or
  // without a horse drawn and a notification in the same pass.
  std::map<std::tuple<std::string, bool, bool, bool>, const Reload*> first;
  bool compared = false;
  for (const Reload& reload : w.reloads) {
    if (!reload.heapBlocks) continue;
    auto key = std::make_tuple(reload.bytes, reload.creationInPass, reload.notifiedInPass,
                               reload.notifiedBefore);
    auto [at, added] = first.emplace(key, &reload);
    if (added) continue;
    const Reload& earlier = *at->second;
    int64_t readBuffer = reload.bytes.size() <= inlineRoom ? 1 : 0;
    compared = true;
    if (*reload.heapBlocks > *earlier.heapBlocks + readBuffer)
      return Judgement::Broke(fmt::format(
          "the plugin held {} heap blocks after the reload at tick {}, {} after the same file's "
          "reload at tick {}",
          *reload.heapBlocks, reload.tick, *earlier.heapBlocks, earlier.tick));
  }
  return Judgement::Of(compared, "");
}

// Judges every world: its temporary folder is looked through after it.
Judgement TempClean(const WorldRecord& w, CheckerProcess&) {
  if (w.leftInTemp.empty()) return Judgement::Kept();
  std::string left;
  for (const std::string& entry : w.leftInTemp) left += (left.empty() ? "" : ", ") + entry;
  return Judgement::Broke("left in the temporary folder: " + left);
}

std::string ReportBroken(const WorldRecord& w) {
  static const char* const kKeys[] = {"status",
                                      "seed",
                                      "fps",
                                      "gameSeconds",
                                      "ticks",
                                      "wildHorses",
                                      "eventsExamined",
                                      "wildHorsesExamined",
                                      "eventsNotRead",
                                      "settingsLoaded",
                                      "spawnFrequency",
                                      "horseModels",
                                      "spawnDecisions",
                                      "horsesCreated",
                                      "spawnRate",
                                      "notCreated",
                                      "caughtFailures",
                                      "passes",
                                      "notifications"};
  nlohmann::json json = nlohmann::json::parse(w.json, nullptr, false);
  if (json.is_discarded()) return "the --json output does not parse";
  for (const char* key : kKeys) {
    if (!json.contains(key)) return fmt::format("the --json output has no \"{}\"", key);
  }
  if (json["status"] != (w.pluginStopped ? "stopped" : "running"))
    return "the --json status is " + json["status"].dump();
  if (json["horsesCreated"] != w.horses.size())
    return fmt::format("the --json output says {} horses created, the world created {}",
                       json["horsesCreated"].dump(), w.horses.size());
  std::string created = fmt::format("extra horses created {}", w.horses.size());
  std::string summary = w.summary;
  summary.erase(std::unique(summary.begin(), summary.end(),
                            [](char a, char b) { return a == ' ' && b == ' '; }),
                summary.end());
  if (summary.find(created) == std::string::npos)
    return "the summary does not say \"" + created + "\"";
  if (w.pluginStopped && summary.find("THE PLUGIN STOPPED") == std::string::npos)
    return "the summary does not say the plugin stopped";
  return "";
}

// Judges every world: each has its summary and --json.
Judgement ReportComplete(const WorldRecord& w, CheckerProcess&) {
  return Judgement::Of(true, ReportBroken(w));
}

// The figures of the stretch of the run between two reloads (or the start
// and the end), as the plugin's outcome on the settings in use through it.
PluginOutcome StretchOutcome(const WorldRecord& w, const std::string& bytes, size_t fromLine,
                             size_t toLine, uint64_t fromTick, uint64_t toTick,
                             const PluginStats& before, const PluginStats& after) {
  PluginOutcome outcome;
  RunFigures& f = outcome.figures;
  f.settings = Reading(bytes);
  f.wildHorsesExamined = after.wildHorsesExamined - before.wildHorsesExamined;
  f.spawnDecisions = CountKind(w, PluginLogKind::kHorseCreated, fromLine, toLine) +
                     CountKind(w, PluginLogKind::kNoModel, fromLine, toLine);
  for (const ExtraHorse& horse : w.horses)
    f.horsesCreated += horse.tick >= fromTick && horse.tick < toTick;
  outcome.caught = CountKind(w, PluginLogKind::kCaughtFailure, fromLine, toLine);
  outcome.loading = LoadingModels(f.settings.horseModels);
  return outcome;
}

// Judges a world that stopped at start-up, kept a malformed file out, or
// ran a stretch without a fault: a file the plugin took, checked only for
// the checker not refusing it, does not judge it.
Judgement CheckerAgrees(const WorldRecord& w, CheckerProcess& checker) {
  if (w.pluginStopped) {
    PluginOutcome stopped;
    stopped.figures.pluginStopped = true;
    std::string why = Disagreement(checker.OnBytes(w.plan.settings), stopped, nullptr);
    return Judgement::Of(true, why.empty() ? "" : "on the settings at start-up: " + why);
  }
  for (const KeptEdit& kept : w.malformedKept) {
    if (!checker.OnBytes(kept.bytes).WillNotStart())
      return Judgement::Broke("the plugin kept its settings over a malformed " + kept.what +
                              " file, the checker does not say it will not start on it: " +
                              common::VisibleText(kept.bytes, 120));
  }
  bool compared = !w.malformedKept.empty();
  PluginStats end;
  end.wildHorsesExamined = w.figures.wildHorsesExamined;
  for (size_t i = 0; i <= w.reloads.size(); ++i) {
    bool first = i == 0;
    const Reload* from = first ? nullptr : &w.reloads[i - 1];
    const Reload* to = i < w.reloads.size() ? &w.reloads[i] : nullptr;
    const std::string& bytes = first ? w.plan.settings : from->bytes;
    const CheckerVerdict& verdict = checker.OnBytes(bytes);
    if (!first && verdict.WillNotStart())
      return Judgement::Broke(
          "the plugin took an edit that the checker says it will not start on: " +
          common::VisibleText(bytes, 120));
    uint64_t fromTick = first ? 0 : from->tick;
    uint64_t toTick = to != nullptr ? to->tick : w.figures.ticks + 1;
    // A fault changes what the plugin does with its settings: the rules hold
    // on the stretches that ran without one.
    bool faulted = std::any_of(w.plan.faults.begin(), w.plan.faults.end(), [&](const auto& f) {
      return Overlaps(fromTick, toTick + kCreationSpan, f.on, f.off);
    });
    if (faulted) continue;
    PluginOutcome outcome = StretchOutcome(
        w, bytes, first ? 0 : from->logLine, to ? to->logLine : w.log.size(), fromTick, toTick,
        first ? PluginStats{} : from->before, to != nullptr ? to->before : end);
    std::string why = Disagreement(verdict, outcome, first ? &w.plan.meant : nullptr);
    compared = true;
    if (!why.empty())
      return Judgement::Broke(fmt::format("ticks {} to {}, settings {}: {}", fromTick, toTick,
                                          common::VisibleText(bytes, 120), why));
  }
  return Judgement::Of(compared, "");
}

// The whole number that ends `text` just before `at`, or nothing.
std::optional<uint64_t> NumberBefore(const std::string& text, size_t at) {
  size_t start = at;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  if (start == at || at - start > 18) return std::nullopt;
  return std::stoull(text.substr(start, at - start));
}

// The number in front of `text` on the checker's report, or -1.
int64_t Counted(const std::string& report, const std::string& text) {
  for (size_t at = report.find(text); at != std::string::npos; at = report.find(text, at + 1)) {
    if (std::optional<uint64_t> n = NumberBefore(report, at)) return static_cast<int64_t>(*n);
  }
  return -1;
}

// The sum of the numbers in front of every `text` on the checker's report.
uint64_t CountedAll(const std::string& report, const std::string& text) {
  uint64_t sum = 0;
  for (size_t at = report.find(text); at != std::string::npos; at = report.find(text, at + 1))
    sum += NumberBefore(report, at).value_or(0);
  return sum;
}

std::string ReviewBroken(const WorldRecord& w) {
  if (!w.review) return "the checker did not review the game folder";
  const std::string& out = w.review->out;
  // A log down from the start lost the banner: the checker finds no run in it.
  const bool noRun = out.find("The log holds no start of Tamberlo") != std::string::npos;
  if (w.logDownAtStartUp && noRun) return "";
  if (w.pluginStopped) {
    return out.find("The last run stopped at start-up") == std::string::npos
               ? "the checker's review does not say the last run stopped at start-up"
               : "";
  }
  // "N extra horses created in that run", or "N or N+1 ..." when the log
  // ends on a creation whose horse it cannot tell.
  size_t line = out.find(" created in that run");
  size_t noun = line == std::string::npos ? line : out.rfind(" extra horse", line);
  std::optional<uint64_t> high = noun == std::string::npos ? std::nullopt : NumberBefore(out, noun);
  if (!high) return "the checker's review counts no extra horses";
  uint64_t low = *high;
  size_t before = noun - std::to_string(*high).size();
  if (before >= 4 && out.compare(before - 4, 4, " or ") == 0)
    low = NumberBefore(out, before - 4).value_or(*high);
  // With the log down a creation's line may be lost (its horse untold, and
  // the outcome line after it read as the previous creation's), and a "did
  // not load" too; with the host failing creations a logged one may make
  // nothing. The log then tells neither more horses than its decisions nor,
  // without a lost line, fewer than were made.
  uint64_t created = w.horses.size();
  uint64_t told = created;
  if (!w.logDown.empty() || !w.creationFailing.empty())
    told = std::max<uint64_t>(created, CountKind(w, PluginLogKind::kHorseCreated));
  bool linesLost = !w.logDown.empty();
  if (low > told || (!linesLost && *high < created))
    return fmt::format("the checker's review counts {}{} extra horses, the world created {}", low,
                       *high == low ? "" : fmt::format(" or {}", *high), created);
  int64_t taken =
      std::max<int64_t>(0, Counted(out, " x Horses.dat saved while the game ran and taken"));
  if (static_cast<size_t>(taken) != w.reloads.size())
    return fmt::format("the checker's review counts {} edits taken, the plugin took {}", taken,
                       w.reloads.size());
  uint64_t failures = CountedAll(out, std::string(" x \"") + kFatal);
  // "Failures of other kinds, not listed (N x)"
  const std::string others = "Failures of other kinds, not listed (";
  size_t listed = out.find(others);
  if (listed != std::string::npos)
    failures += NumberBefore(out, out.find(" x)", listed)).value_or(0);
  bool exact = w.logDown.empty();
  if (failures > w.caughtShown || (exact && failures != w.caughtShown))
    return fmt::format("the checker's review counts {} caught failures, the plugin showed {}",
                       failures, w.caughtShown);
  return "";
}

// Judges a world whose log tells its run: one down from the start leaves the
// review nothing to count.
Judgement ReviewCounts(const WorldRecord& w, CheckerProcess&) {
  std::string how = ReviewBroken(w);
  bool lost = w.review && w.logDownAtStartUp &&
              w.review->out.find("The log holds no start of Tamberlo") != std::string::npos;
  return Judgement::Of(!lost, how);
}

// What the plugin must have made of Horses.dat once it stopped changing: the
// settings in use are what the file holds, or, for a file it keeps out, the
// settings it had, with the reason told once since the change; and nothing
// more is said of it until it changes again.
std::string SavesBroken(const WorldRecord& w) {
  for (const SettledFile& s : w.settledFiles) {
    if (!s.judged) continue;
    std::string where = fmt::format("Horses.dat {} at tick {}, unchanged since, at tick {}",
                                    s.change, s.changedAt, s.tick);
    for (size_t i = s.checkLine; i < std::min(s.endLine, w.log.size()); ++i) {
      PluginLogKind kind = KindOf(w.log[i]);
      if (kind == PluginLogKind::kSettingsReadAgain || kind == PluginLogKind::kSettingsKept)
        return fmt::format("{}: the plugin said more of the file after it had settled: {}", where,
                           common::VisibleText(w.log[i], 160));
    }
    std::map<std::string, size_t> said;
    size_t readAgain = 0;
    for (size_t i = s.changeLine; i < std::min(s.checkLine, w.log.size()); ++i) {
      std::string message(common::SplitLogLine(w.log[i]).message);
      PluginLogKind kind = KindOf(w.log[i]);
      if (kind == PluginLogKind::kSettingsKept) ++said[message];
      readAgain += kind == PluginLogKind::kSettingsReadAgain;
    }
    // The plugin's last word on the file before the change: a change it
    // could not see (the file removed, put back and removed again between two
    // of its looks) leaves that word standing, and the plugin says no more.
    std::string lastBefore;
    for (size_t i = std::min(s.changeLine, w.log.size()); i-- > 0;) {
      std::string message(common::SplitLogLine(w.log[i]).message);
      PluginLogKind kind = KindOf(w.log[i]);
      if (kind == PluginLogKind::kSettingsReadAgain ||
          (kind == PluginLogKind::kSettingsKept && message != kSettingsKeptHalfSaved)) {
        lastBefore = message;
        break;
      }
    }
    auto keptOnce = [&](const std::string& why) -> std::string {
      size_t told = said.count(why) != 0 ? said.at(why) : 0;
      if (readAgain == 0 && (told == 1 || (told == 0 && lastBefore == why))) return "";
      return fmt::format("{}: the plugin told \"{}\" {} times and took {} files since the change",
                         where, why, told, readAgain);
    };
    if (!s.bytes) {
      std::string why = keptOnce(kSettingsKeptGone);
      if (!why.empty()) return why;
      continue;
    }
    if (s.held) {
      // Read before it was held, or told once that it cannot be opened: since
      // the change, or before it while it was held already (the plugin then
      // goes on trying quietly).
      size_t unopened = said.count(kSettingsKeptUnopened) != 0 ? said.at(kSettingsKeptUnopened) : 0;
      bool toldHeld = readAgain == 0 &&
                      (unopened == 1 || (unopened == 0 && lastBefore == kSettingsKeptUnopened));
      if (s.inUse == *s.bytes || toldHeld) continue;
      return fmt::format("{}: held, the settings in use are {}, the file holds {}", where,
                         common::VisibleText(s.inUse, 120), common::VisibleText(*s.bytes, 120));
    }
    if (s.bytes->size() > SettingsWatch::kLiveReadLimit) {
      std::string why =
          keptOnce(kSettingsKeptTooLarge + std::to_string(SettingsWatch::kLiveReadLimitKb) +
                   kSettingsKeptTooLargeEnd);
      if (!why.empty()) return why;
      continue;
    }
    if (!Reading(*s.bytes).loaded) {
      std::string why = keptOnce(kSettingsKeptMalformed);
      if (!why.empty()) return why;
      continue;
    }
    if (s.inUse != *s.bytes)
      return fmt::format("{}: the settings in use are {}, the file holds {}", where,
                         common::VisibleText(s.inUse, 120), common::VisibleText(*s.bytes, 120));
  }
  return "";
}

// Judges a world whose file settled while the plugin's lines were all kept.
Judgement SavesRead(const WorldRecord& w, CheckerProcess&) {
  bool compared = std::any_of(w.settledFiles.begin(), w.settledFiles.end(),
                              [](const SettledFile& s) { return s.judged; });
  return Judgement::Of(compared, SavesBroken(w));
}

// The plugin did, pass by pass, what the model of it says it must, given
// the answers the world gave: every native with its arguments, every log
// line and notification, the settings in use after each save.
// Judges a world the model followed past start-up, or saw stop there.
Judgement ModelAgrees(const WorldRecord& w, CheckerProcess& /*checker*/) {
  return Judgement::Of(w.model.judged, w.model.parting);
}

}  // namespace

const std::vector<Invariant>& Invariants() {
  static const std::vector<Invariant> invariants = {
      {"script-runs",
       "the script runs through every fault; it ends only at start-up, on settings the checker "
       "says it will not start on",
       ScriptRuns},
      {"decisions-explained",
       "every spawn decision ends in a horse or a logged reason, every horse of a model of the "
       "settings in use",
       DecisionsExplained},
      {"events-counted", "the plugin reads no event past the count the game gives in the pass",
       EventsCounted},
      {"log-lines-read", "every line of Log.log is one the tools' log-line reader reads",
       LogLinesRead},
      {"heap-flat", "reloading Horses.dat leaves no heap block behind", HeapFlat},
      {"temp-clean", "a world leaves nothing in the temporary folder", TempClean},
      {"report-complete", "the summary and --json tell the whole run", ReportComplete},
      {"checker-agrees",
       "the checker's verdict on each settings file the world used fits what the plugin did "
       "with it",
       CheckerAgrees},
      {"saves-read",
       "every save of Horses.dat is read in the end: once the file has settled, the settings in "
       "use are what it holds, or for a file the plugin keeps out, those it had, the reason told "
       "once",
       SavesRead},
      {"review-counts",
       "the checker's review of the game folder counts the horses, failures and edits of the "
       "run",
       ReviewCounts},
      {"model-agrees",
       "the plugin calls, logs and shows what the model of it says, pass by pass, with the "
       "settings it must have in use after each save",
       ModelAgrees},
  };
  return invariants;
}

WorldJudgement CheckInvariants(const WorldRecord& world, CheckerProcess& checker) {
  WorldJudgement all;
  for (const Invariant& invariant : Invariants()) {
    Judgement judgement = invariant.check(world, checker);
    all.judged.push_back(judgement.judged);
    if (!judgement.broken.empty()) all.broken.push_back({&invariant, judgement.broken});
  }
  return all;
}

}  // namespace tamberlo::sim
