// ReadPluginLogLine: what one message of the plugin's Log.log is, by the texts
// the plugin writes (named in its own headers), for the tools that read a run
// back: the checker's review of the last run and the simulator's summary.
#pragma once

#include <string_view>

namespace tamberlo::common {

enum class PluginLogKind {
  kOther,
  kBanner,             // the banner's first line: the plugin started
  kLoadingSettings,    // "loading data file: " + path
  kSettingsMissing,    // the settings file could not be opened
  kUnparsedLine,       // "cannot parse line: " + line: subject, the line
  kCorruptLine,        // "... is corruped at line: " + n: subject, n
  kSettingsLoaded,     // "... loaded, lines red: " + n: subject, n
  kFailedToLoad,       // "FATAL: failed to load, terminating": the script ended
  kSomethingWrong,     // the first line of every caught failure
  kCaughtFailure,      // "Fatal: " + message + end: subject, the message
  kNoExceptionText,    // a caught failure with no message
  kNoModel,            // "no horse model configured, ..."
  kModelNotLoaded,     // subject: the model
  kHorseCreated,       // "creating horse: " + model + ...: subject, the model
  kSettingsReadAgain,  // an edit taken while the game ran: subject, what is now in use
  kSettingsKept,       // an edit not taken, the settings in use stay: subject, why
  kSpawningPaused,     // the player's key paused the extra horses: subject, the key
  kSpawningResumed,    // ...resumed them: subject, the key, or empty when no key is set now
};

struct PluginLogLine {
  PluginLogKind kind = PluginLogKind::kOther;
  // The part of the message that varies, as the kinds above say; else empty.
  std::string_view subject;
};

// `message` is a log line without its time stamp (SplitLogLine).
PluginLogLine ReadPluginLogLine(std::string_view message);

// Whether the kind tells of a settings file that stops the plugin at start-up.
bool IsSettingsProblem(PluginLogKind kind);

}  // namespace tamberlo::common
