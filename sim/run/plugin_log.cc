/*
 * Turns a run's log messages into counts and into an explanation of why the script ended. Both
 * functions walk the messages once, in order, and let ReadPluginLogLine sort each into a kind.
 * Neither keeps anything between calls.
 */
#include "sim/run/plugin_log.h"

#include <fmt/format.h>

#include <string_view>

#include "common/plugin_log_line.h"
#include "common/text_encoding.h"
#include "common/visible_text.h"

namespace tamberlo::sim {

PluginLogFigures PluginLogFiguresOf(const std::vector<std::string>& messages) {
  using common::PluginLogKind;
  PluginLogFigures f;
  // This view is used in later rounds of the loop, so the subject it takes must refer to text in
  // `messages`, not to the local `line`.
  std::string_view creating;  // the model of the last "creating horse: " line
  for (const std::string& m : messages) {
    common::PluginLogLine line = common::ReadPluginLogLine(m);
    switch (line.kind) {
      case PluginLogKind::kHorseCreated:
        ++f.spawnDecisions;
        creating = line.subject;
        break;
      case PluginLogKind::kNoModel:
        ++f.spawnDecisions;
        ++f.noModelConfigured;
        break;
      case PluginLogKind::kModelNotLoaded: {
        // The model ends its line, so a CR at its end reads as half a Windows
        // line break and is gone; the creation's own line still holds it.
        std::string_view model = line.subject;
        // A creation of "x\r" followed by a failure for "x" is counted under "x\r". Any other
        // difference between the two names keeps the failure's own subject. No decision is added
        // here, since the creation line has already counted it.
        if (creating.size() == model.size() + 1 && creating.substr(0, model.size()) == model &&
            creating.back() == '\r')
          model = creating;
        ++f.modelNotLoaded[std::string(model)];
        break;
      }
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

std::string StopMeaning(const std::vector<std::string>& messages, std::string_view settings) {
  using common::PluginLogKind;
  std::string unparsed, corruptLine;
  bool missing = false;
  for (const std::string& m : messages) {
    common::PluginLogLine line = common::ReadPluginLogLine(m);
    if (line.kind == PluginLogKind::kUnparsedLine) {
      unparsed = common::VisibleText(line.subject, 120);
    } else if (line.kind == PluginLogKind::kCorruptLine) {
      corruptLine = line.subject;
    } else if (line.kind == PluginLogKind::kSettingsMissing) {
      missing = true;
    }
  }
  // A corrupt line takes precedence over missing settings. When several were logged, the last one
  // is described.
  if (!corruptLine.empty()) {
    std::string number = corruptLine;
    try {
      // A logged 4 is shown as 5. If the text is no number or too large, stoull throws and the
      // text is shown as logged.
      number = std::to_string(std::stoull(corruptLine) + 1);
    } catch (const std::exception&) {
    }
    if (common::IsUtf16Text(settings)) {
      return fmt::format(
          "Horses.dat is saved as UTF-16 (\"Unicode\"): the plugin reads bytes, finds a NUL "
          "beside every letter and refused its settings at line {} (\"{}\"). Save it again as "
          "UTF-8 or ANSI (Notepad: Save As, Encoding: UTF-8).",
          number, unparsed);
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
