// PluginLogLine: what one message of the plugin's Log.log is, by the texts
// the plugin writes, for the tools that read a run back (the checker and the
// simulator's summary). Header only, so that either tool takes it without
// linking the other.
#pragma once

#include <string_view>

namespace tamberlo::check {

enum class PluginLogKind {
  kOther,
  kBanner,           // "Tamberlo by ...": the plugin started
  kSettingsProblem,  // missing file, unparsed line, corrupt line
  kFailedToLoad,     // "FATAL: failed to load, terminating": the script ended
  kCaughtFailure,    // "Fatal: ...", a failure the pass loop caught
  kNoExceptionText,  // "No exception captured.", a caught failure with no message
  kNoModel,          // "no horse model configured, ..."
  kModelNotLoaded,   // subject: the model
  kHorseCreated,     // "creating horse: ..."
};

struct PluginLogLine {
  PluginLogKind kind = PluginLogKind::kOther;
  std::string_view subject;  // the model of kModelNotLoaded, else empty
};

// `message` is a log line without its time stamp.
inline PluginLogLine ReadPluginLogLine(std::string_view message) {
  constexpr std::string_view kNotLoaded = "horse model did not load, nothing created: ";
  auto starts = [message](std::string_view start) {
    return message.substr(0, start.size()) == start;
  };
  if (starts("Tamberlo by ")) return {PluginLogKind::kBanner, {}};
  if (starts("unable to load from data file") || starts("cannot parse line: ") ||
      message.find("' is corruped at line: ") != std::string_view::npos)
    return {PluginLogKind::kSettingsProblem, {}};
  if (message == "FATAL: failed to load, terminating") return {PluginLogKind::kFailedToLoad, {}};
  if (starts("Fatal: ")) return {PluginLogKind::kCaughtFailure, {}};
  if (message == "No exception captured.") return {PluginLogKind::kNoExceptionText, {}};
  if (starts("no horse model configured")) return {PluginLogKind::kNoModel, {}};
  if (starts(kNotLoaded))
    return {PluginLogKind::kModelNotLoaded, message.substr(kNotLoaded.size())};
  if (starts("creating horse: ")) return {PluginLogKind::kHorseCreated, {}};
  return {};
}

}  // namespace tamberlo::check
