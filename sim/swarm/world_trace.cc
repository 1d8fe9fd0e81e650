/*
 * Runs one world with a listener on the host's events and turns what happened into numbered lines
 * of text, and finds the first line where two such texts differ. The native calls are written
 * while the world runs, in the order the events arrive; the log, notifications, reloads and kept
 * edits follow from the finished record. Anything that would differ between builds for no real
 * reason (pointer values, time stamps, the usual line end) has to be levelled out before it is
 * written, because the comparison is exact, line by line.
 */
#include "sim/swarm/world_trace.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>

#include "common/log_line.h"
#include "common/visible_text.h"
#include "host/natives.h"
#include "sim/host/call_text.h"

namespace tamberlo::sim {
namespace {

// How each native that takes a pointer shows its arguments: a pointer
// differs from one process to the next, the text behind it does not.
const ArgKinds& TraceArgKinds() {
  using namespace natives;  // NOLINT(google-build-using-namespace): the table reads as natives.h
  // Built on the first call and handed out by reference, since the trace asks for it again at each
  // native call.
  static const ArgKinds kinds = {
      {kEventData, "iipi"},    {kNameHash, "t"},         {kReleasePed, "p"},
      {kTextValue, "itt"},     {kShowTextNoticeA, "pp"}, {kShowTextNoticeB, "pp"},
      {kShowIconNotice, "pp"}, {kDictionaryLoaded, "t"}, {kRequestDictionary, "t"},
      {kOpenSequence, "p"},    {kAnimDictExists, "t"},   {kAnimDictLoaded, "t"},
      {kRequestAnimDict, "t"}, {kPlayEntityAnim, "itt"}, {kStopEntityAnim, "itt"},
      {kTaskPlayAnim, "itt"},  {kPlayerAimsAt, "ip"},    {kPlayerTargets, "ip"},
      {kCurrentWeapon, "ip"},
  };
  return kinds;
}

// Makes CR and LF readable, so that the remark on a line's ending cannot itself break the trace
// line in two.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string TracedLogLine(std::string_view line, const std::string& lineEnd) {
  // What stays at a line's end is this build's line end less its LF (a CR
  // before it on Windows; a message of its own may end in CR too, as a
  // setting's value read with its CR does).
  const std::string_view rest = std::string_view(lineEnd).substr(0, lineEnd.size() - 1);
  std::string how;
  // With "\n" `rest` is empty, so this always holds and no line gets the remark. With "\r\n"
  // exactly one CR goes: a message "a" read as "a\r" gives ": a", while a bare "a" gives " (ends
  // "\n", not "\r\n"): a".
  if (line.ends_with(rest)) {
    line.remove_suffix(rest.size());
  } else {
    how = " (ends \"\\n\", not \"" + Escaped(lineEnd) + "\")";
  }
  return how + ": " + common::VisibleText(common::SplitLogLine(line).message, 1000);
}

bool WriteWorldTrace(const WorldPlan& plan, const WorldRunOptions& run, const std::string& lineEnd,
                     std::ostream& out, std::string& error) {
  WorldRunOptions traced = run;
  uint64_t calls = 0;
  // Replaces any listener the caller set in `run`; `traced` is a copy, so the caller's options
  // stay as they were. The lambda holds references to locals of this function.
  traced.onHostEvent = [&out, &calls](const HostEvent& event) {
    out << "call " << calls++ << " tick " << event.tick << ": " << EventText(event, TraceArgKinds())
        << (event.failed ? " failed" : "") << '\n';
  };
  WorldRecord record = RunWorld(plan, traced, FolderReview());
  // By now `out` may already hold call lines, so a false return can leave a partial trace behind.
  if (!record.error.empty()) {
    error = record.error;
    return false;
  }
  for (size_t i = 0; i < record.log.size(); ++i)
    out << "log " << i << TracedLogLine(record.log[i], lineEnd) << '\n';
  for (size_t i = 0; i < record.notifications.size(); ++i) {
    const ScreenText& shown = record.notifications[i];
    out << "notification " << i << " tick " << shown.tick << ": "
        << common::VisibleText(shown.text, 1000) << '\n';
  }
  for (const Reload& reload : record.reloads) {
    out << "settings in use from tick " << reload.tick << " (log line " << reload.logLine
        << "): " << common::VisibleText(reload.bytes, 1000) << '\n';
  }
  for (const KeptEdit& kept : record.malformedKept)
    out << "settings kept, the edit malformed: " << kept.what << '\n';
  out << "script " << (record.pluginStopped ? "stopped" : "running") << " at the end\n";
  out.flush();
  return true;
}

std::string CompareTraceFiles(const std::string& first, const std::string& firstName,
                              const std::string& second, const std::string& secondName) {
  std::ifstream a(first, std::ios::binary);
  std::ifstream b(second, std::ios::binary);
  if (!a) return "cannot read the trace " + first;
  if (!b) return "cannot read the trace " + second;
  std::string lineA;
  std::string lineB;
  // Both files are read at each turn, even when one has ended, so the two stay in step. With three
  // and four lines, the first three alike, turn 4 reports "(the trace ends)" against the fourth
  // line.
  for (size_t number = 1;; ++number) {
    bool gotA = static_cast<bool>(std::getline(a, lineA));
    bool gotB = static_cast<bool>(std::getline(b, lineB));
    if (!gotA && !gotB) return "";
    if (gotA && gotB && lineA == lineB) continue;
    return fmt::format("the traces part at line {}:\n    {:<7} {}\n    {:<7} {}", number,
                       firstName + ":", gotA ? lineA : "(the trace ends)", secondName + ":",
                       gotB ? lineB : "(the trace ends)");
  }
}

}  // namespace tamberlo::sim
