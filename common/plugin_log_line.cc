/*
 * Sorts a log message into a kind by comparing it with the text constants from the plugin's own
 * headers, so a reworded constant is followed here after a rebuild. ReadPluginLogLine tries the
 * forms in turn and returns at the first that fits; the small helpers test the fixed parts and cut
 * out the part that varies. That subject is a view into the caller's message, so the message's
 * bytes must outlive the result.
 */
#include "common/plugin_log_line.h"

#include "core/containment.h"
#include "core/script_main.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "horses/horse_creator.h"
#include "horses/spawn_switch.h"

namespace tamberlo::common {
namespace {

// substr stops at the end of the text, so a text shorter than `start` compares unequal and needs
// no length check.
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The text after `marker` in a data-file line ("data file '" path marker n).
std::string_view After(std::string_view message, std::string_view marker) {
  if (!StartsWith(message, kDataFileNamed)) return {};
  // The last marker counts, since the path before it may hold the same words. A missing marker
  // gives an empty view, which IsNumber then rejects.
  size_t at = message.rfind(marker);
  return at == std::string_view::npos ? std::string_view{} : message.substr(at + marker.size());
}

// The text between `start` and `end` when the message is made of the three;
// else empty.
std::string_view Between(std::string_view message, std::string_view start, std::string_view end) {
  // The length test keeps `start` and `end` from overlapping in a short message. With equality it
  // also refuses an empty middle, so an empty result can stand for no match.
  if (!StartsWith(message, start) || !EndsWith(message, end) ||
      message.size() <= start.size() + end.size())
    return {};
  return message.substr(start.size(), message.size() - start.size() - end.size());
}

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

PluginLogLine ReadPluginLogLine(std::string_view message) {
  using Kind = PluginLogKind;
  if (StartsWith(message, kBannerStart)) return {Kind::kBanner, {}};
  if (StartsWith(message, kLoadingDataFile))
    return {Kind::kLoadingSettings, message.substr(std::string_view(kLoadingDataFile).size())};
  if (message == kUnableToLoad) return {Kind::kSettingsMissing, {}};
  if (StartsWith(message, kCannotParseLine)) {
    std::string_view line = message.substr(std::string_view(kCannotParseLine).size());
    // The ending is taken off only when it is there; a message without it still counts as this
    // kind, with all the remaining text as its subject.
    if (EndsWith(line, kCannotParseLineEnd))
      line.remove_suffix(std::string_view(kCannotParseLineEnd).size());
    return {Kind::kUnparsedLine, line};
  }
  // A data-file line counts only when nothing but digits follows the marker; otherwise the tests
  // below still get their turn.
  if (std::string_view n = After(message, kCorruptAtLine); IsNumber(n))
    return {Kind::kCorruptLine, n};
  if (std::string_view n = After(message, kLoadedLinesRed); IsNumber(n))
    return {Kind::kSettingsLoaded, n};
  if (message == kFailedToLoad) return {Kind::kFailedToLoad, {}};
  if (message == kSomethingWrong) return {Kind::kSomethingWrong, {}};
  if (StartsWith(message, kFatal)) {
    std::string_view text = message.substr(std::string_view(kFatal).size());
    if (EndsWith(text, kFatalEnd)) text.remove_suffix(std::string_view(kFatalEnd).size());
    return {Kind::kCaughtFailure, text};
  }
  if (message == kNoExceptionCaptured) return {Kind::kNoExceptionText, {}};
  if (StartsWith(message, kNoHorseModel)) return {Kind::kNoModel, {}};
  if (StartsWith(message, kModelDidNotLoad))
    return {Kind::kModelNotLoaded, message.substr(std::string_view(kModelDidNotLoad).size())};
  if (StartsWith(message, kCreatingHorse)) {
    std::string_view rest = message.substr(std::string_view(kCreatingHorse).size());
    // The model ends at the last " at coords: ": a model name may hold one too.
    size_t end = rest.rfind(kHorseAtCoords);
    // Without the coordinates, the whole rest is taken as the model.
    return {Kind::kHorseCreated, end == std::string_view::npos ? rest : rest.substr(0, end)};
  }
  if (StartsWith(message, kSettingsReadAgain))
    return {Kind::kSettingsReadAgain, message.substr(std::string_view(kSettingsReadAgain).size())};
  if (StartsWith(message, kSettingsKept))
    return {Kind::kSettingsKept, message.substr(std::string_view(kSettingsKept).size())};
  // The text without a key is compared whole and gives an empty subject; the form with a key,
  // below, has to yield a key that is not empty.
  if (message == kSpawningResumedNoKey) return {Kind::kSpawningResumed, {}};
  if (std::string_view key = Between(message, kSpawningPaused, kSpawningPausedEnd); !key.empty())
    return {Kind::kSpawningPaused, key};
  if (std::string_view key = Between(message, kSpawningResumed, kSpawningResumedEnd); !key.empty())
    return {Kind::kSpawningResumed, key};
  return {};
}

// kFailedToLoad gives false: it tells that the script ended, not what was wrong with the settings.
bool IsSettingsProblem(PluginLogKind kind) {
  return kind == PluginLogKind::kSettingsMissing || kind == PluginLogKind::kUnparsedLine ||
         kind == PluginLogKind::kCorruptLine;
}

}  // namespace tamberlo::common
