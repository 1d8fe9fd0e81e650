#include "sim/run/plugin_log.h"

#include <fmt/format.h>

#include <string_view>

#include "check/plugin_log_line.h"

namespace tamberlo::sim {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The text between `start` and the first `end` after it, or "".
std::string Between(const std::string& text, std::string_view start, std::string_view end) {
  size_t from = text.find(start);
  if (from == std::string::npos) return "";
  from += start.size();
  size_t to = text.find(end, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace

PluginLogFigures PluginLogFiguresOf(const std::vector<std::string>& messages) {
  using check::PluginLogKind;
  PluginLogFigures f;
  for (const std::string& m : messages) {
    check::PluginLogLine line = check::ReadPluginLogLine(m);
    switch (line.kind) {
      case PluginLogKind::kHorseCreated:
        ++f.spawnDecisions;
        break;
      case PluginLogKind::kNoModel:
        ++f.spawnDecisions;
        ++f.noModelConfigured;
        break;
      case PluginLogKind::kModelNotLoaded:
        ++f.modelNotLoaded[std::string(line.subject)];
        break;
      case PluginLogKind::kCaughtFailure:
      case PluginLogKind::kNoExceptionText:
        ++f.caughtFailures[m];
        break;
      default:
        break;
    }
  }
  return f;
}

std::string StopMeaning(const std::vector<std::string>& messages) {
  std::string unparsed, corruptLine;
  bool missing = false;
  for (const std::string& m : messages) {
    if (StartsWith(m, "cannot parse line: ")) {
      unparsed = Between(m, "cannot parse line: ", ", please make sure");
    } else if (m.find("' is corruped at line: ") != std::string::npos) {
      corruptLine = Between(m, "' is corruped at line: ", "\n");
    } else if (m == "unable to load from data file, please make sure it exists.") {
      missing = true;
    }
  }
  if (!corruptLine.empty()) {
    std::string number = corruptLine;
    try {
      number = std::to_string(std::stoull(corruptLine) + 1);
    } catch (const std::exception&) {
    }
    return fmt::format(
        "Horses.dat line {} (\"{}\") is not one key=value pair, so the plugin refused its "
        "settings. Each line that is not empty must be key=value; there are no comments.",
        number, unparsed);
  }
  if (missing) {
    return "Tamberlo/Horses.dat is missing or cannot be read, so the plugin has no settings.";
  }
  return "Its log below tells what it did last.";
}

}  // namespace tamberlo::sim
