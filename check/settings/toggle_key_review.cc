/*
 * Judges the value of toggle_key and adds at most one finding to the report. The value is first
 * looked up as written; if that gives no key code, a chain of ever looser guesses looks for a key
 * name to suggest. A code that is found is checked against the keys used in play, which earn a
 * warning, and any other code is reported as working. The tables are constant, so calls share no
 * changing state.
 */
#include "check/settings/toggle_key_review.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "check/settings/setting_text.h"
#include "check/text/edit_distance.h"
#include "data/settings_keys.h"
#include "horses/spawn_switch.h"
#include "shared/key_names.h"

namespace tamberlo::check {
namespace {

// Keys of the table that the game uses while the player rides or walks:
// pressing one to play also switches Tamberlo. Space, Shift, Ctrl, Tab,
// Enter and Esc are no names of the table at all.
struct GameKey {
  const char* name;
  // Follows the key's name in the report and must read on from it: "W moves forward, on foot and
  // on horseback: every time you press it...".
  const char* use;
};
constexpr GameKey kGameKeys[] = {
    {"W", "moves forward, on foot and on horseback"}, {"A", "moves and steers left"},
    {"S", "moves back and slows the horse"},          {"D", "moves and steers right"},
    {"E", "is one of the game's action keys"},        {"R", "is one of the game's action keys"},
    {"F", "is one of the game's action keys"},        {"Q", "is one of the game's action keys"},
};

// Compares codes rather than spellings, so it doesn't matter how the player wrote the key. An
// entry whose name has no code matches nothing, as an empty optional equals no number.
const GameKey* GameKeyOf(uint32_t code) {
  for (const GameKey& key : kGameKeys) {
    if (KeyCodeOf(key.name) == code) return &key;
  }
  return nullptr;
}

// Drops blanks, underscores and hyphens and makes A to Z small, so that "Page_Up" and "page up"
// both become "pageup".
std::string Folded(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '_' || c == '-') continue;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// Names players write for keys of the table.
struct OtherName {
  // Compared with the folded value as it stands, so an entry with a capital, blank, hyphen or
  // underscore would match nothing.
  const char* written;  // folded
  const char* key;
};
constexpr OtherName kOtherNames[] = {
    {"pgup", "PageUp"}, {"pgdn", "PageDown"},    {"pgdown", "PageDown"}, {"ins", "Insert"},
    {"del", "Delete"},  {"scrlk", "ScrollLock"}, {"break", "Pause"},
};

}  // namespace

// Goes from the surest guess to the loosest and returns at the first hit: the folded name itself,
// a known other name, a renumbered key, then the nearest spelling.
std::string MeantKeyName(const std::string& value) {
  std::string folded = Folded(value);
  if (folded.empty()) return "";
  if (std::optional<uint32_t> code = KeyCodeOf(folded)) return KeyNameOf(*code);
  for (const OtherName& other : kOtherNames) {
    if (folded == other.written) return other.key;
  }
  // "num5", "numpad05", "f09": the same key with its number written otherwise.
  for (std::string_view start : {"numpad", "num", "f"}) {
    if (folded.rfind(start, 0) != 0 || folded.size() == start.size()) continue;
    // Leading zeros go but the last digit stays: "numpad05" gives "05", then "5", and is tried as
    // NumPad5, while "num0" keeps its 0.
    std::string number = folded.substr(start.size());
    while (number.size() > 1 && number[0] == '0') number.erase(0, 1);
    std::string name = (start == "f" ? "F" : "NumPad") + number;
    if (KeyCodeOf(name)) return KeyNameOf(*KeyCodeOf(name));
  }
  std::string best;
  // One past the largest distance accepted: with the strict comparison below, only names at most 2
  // edits away count, and the earlier table entry wins a tie. "insrt" is 1 edit from "insert".
  size_t bestDistance = 3;
  for (const KeyName& key : kKeyNames) {
    size_t distance = EditDistance(folded, Folded(key.name));
    // A single letter or digit is close to every other one: only longer
    // names are taken for typos.
    if (std::string_view(key.name).size() < 2 && folded.size() < 2) continue;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = key.name;
    }
  }
  return best;
}

void ReviewToggleKey(const std::string& value, const std::string& where, Report& report) {
  if (value.empty()) return;
  std::string asWritten = "As written: " + Quoted(std::string(kToggleKeyKey) + "=" + value, 60);
  // The value is not folded here: folding serves only the suggestion, so a spelling that needs it
  // is still reported as naming no key.
  std::optional<uint32_t> code = KeyCodeOf(value);
  if (!code) {
    std::string meant = MeantKeyName(value);
    report.Add(
        Severity::kWarning, where + "toggle_key " + Quoted(value, 60) + " names no key",
        {asWritten,
         "The plugin says so once in its log (\"" + std::string(kToggleKeyNoKey) +
             Quoted(value, 60) + "...\") and no key pauses the extra horses.",
         meant.empty() ? "Fix: name one of F1-F12, A-Z, 0-9, NumPad0-NumPad9, Insert, Delete, "
                         "Home, End, PageUp, PageDown, Pause, ScrollLock, such as toggle_key=F9."
                       : "Did you mean " + meant + "? Fix: toggle_key=" + meant});
    return;
  }
  std::string name = KeyNameOf(*code);
  if (const GameKey* game = GameKeyOf(*code)) {
    report.Add(Severity::kWarning,
               where + "toggle_key " + name + " is a key the game uses while you ride or walk",
               {asWritten,
                name + " " + game->use +
                    ": every time you press it to play, Tamberlo also "
                    "pauses or resumes its extra horses.",
                "Fix: choose a key the game leaves alone, such as toggle_key=F9."});
    return;
  }
  report.Add(Severity::kOk,
             where + "toggle_key " + name + ": each release of " + name +
                 " pauses the extra horses, the next resumes them",
             {"Each switch writes a line to the log (\"" + std::string(kSpawningPaused) + name +
              kSpawningPausedEnd +
              "\") and shows a notification; while paused the plugin reads "
              "no wild horse and adds none."});
}

}  // namespace tamberlo::check
