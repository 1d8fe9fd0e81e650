/*
 * Collects what end-to-end runs of the plugin find wrong, installs and loads the plugin for them,
 * and checks the log it writes. A PluginRun first copies the module into its game folder, and Load
 * then opens that copy and starts the script. LogLines turns the raw log text into lines whose
 * time stamp is replaced by a fixed mark, and the two line checks compare against that form, so
 * they need its output and not the raw log. Findings go into the Checks object passed along.
 */
#include "sim/scenarios/scenario.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "common/log_line.h"

namespace tamberlo::sim {

void Checks::Expect(bool ok, const std::string& what) {
  if (!ok) failures_.push_back(what);
}

void Checks::ExpectEqual(const std::string& actual, const std::string& expected,
                         const std::string& what) {
  Expect(actual == expected, what + ": expected \"" + expected + "\", got \"" + actual + "\"");
}

void Checks::ExpectEqual(uint64_t actual, uint64_t expected, const std::string& what) {
  Expect(actual == expected,
         what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}

PluginRun::PluginRun(const std::string& modulePath, bool withPluginFolder)
    : game(withPluginFolder) {
  std::filesystem::path source(modulePath);
  installedPath_ = (game.Path() / source.filename()).string();
  std::error_code ignored;  // a failed copy shows as a module that does not load
  std::filesystem::copy_file(source, installedPath_, ignored);
}

bool PluginRun::Load(Checks& checks) {
  plugin_ = std::make_unique<PluginModule>(installedPath_);
  if (!plugin_->Loaded()) {
    checks.Expect(false, "the plugin " + installedPath_ + " loads: " + plugin_->Error());
    return false;
  }
  if (!host.ScriptRegistered()) {
    checks.Expect(false, "the plugin registers its script when loaded");
    return false;
  }
  host.StartRegisteredScript();
  return true;
}

void PluginRun::Unload() {
  // Does nothing when Load was never called.
  if (plugin_ != nullptr) plugin_->Unload();
}

std::vector<std::string> LogLines(const std::string& log, Checks& checks) {
  const std::string_view lineBreak = kLineBreak;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) {
      checks.Expect(false, "the log ends with a line break");
      end = log.size();
    }
    // On Windows "ab\r\n" gives end 3 and breakStart 2, so the line is "ab". A lone "\n" at the
    // start of the log would wrap breakStart below zero, so wellBroken tests the length before
    // compare uses it.
    size_t breakStart = end + 1 - lineBreak.size();
    bool wellBroken = end < log.size() && end + 1 >= start + lineBreak.size() &&
                      log.compare(breakStart, lineBreak.size(), lineBreak) == 0;
    std::string line = log.substr(start, wellBroken ? breakStart - start : end - start);
    // A last line without a break was reported above and is not reported twice.
    checks.Expect(wellBroken || end == log.size(), "log line " + std::to_string(lines.size()) +
                                                       " ends in the platform's line break");
    checks.Expect(line.find('\r') == std::string::npos,
                  "log line " + std::to_string(lines.size()) + " holds no stray CR");
    // Day, month, year, hour, minute, second, in plain decimal with no leading zeros.
    common::LogLine split = common::SplitLogLine(line);
    if (!split.stamp.empty()) line = "[stamp] " + std::string(split.message);
    lines.push_back(line);
    // After a final line break this equals the log's size, so no empty line is added.
    start = end + 1;
  }
  return lines;
}

void ExpectLinesInOrder(const std::vector<std::string>& lines,
                        const std::vector<std::string>& expected, Checks& checks) {
  size_t at = 0;
  for (const std::string& want : expected) {
    size_t found = at;
    while (found < lines.size() && lines[found] != want) ++found;
    if (found == lines.size()) {
      checks.Expect(
          false, "the log holds, after line " + std::to_string(at) + ", the line \"" + want + "\"");
      return;
    }
    // The search goes on past the match, so a line expected twice must stand in the log twice.
    at = found + 1;
  }
}

void ExpectEveryLineStamped(const std::vector<std::string>& lines, Checks& checks) {
  static const std::vector<std::string> bannerTail = {
      "NOTE: if you want to report an issue, please attach this file's contents.",
      std::string(75, '='),
      "",
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "[stamp] Tamberlo by Orvend - 1.0.0") {
      for (size_t k = 0; k < bannerTail.size() && i + 1 < lines.size(); ++k, ++i) {
        checks.ExpectEqual(lines[i + 1], bannerTail[k], "banner line " + std::to_string(k + 2));
      }
      continue;
    }
    checks.Expect(lines[i].rfind("[stamp] ", 0) == 0,
                  "log line " + std::to_string(i) + " is stamped: \"" + lines[i] + "\"");
  }
}

std::vector<Scenario> AllScenarios() {
  std::vector<Scenario> all = PluginScenarios();
  all.insert(all.end(), FaultScenarios().begin(), FaultScenarios().end());
  return all;
}

}  // namespace tamberlo::sim
