// SpawnSwitch: the player's key that pauses and resumes the extra horses.
// Horses.dat names it (toggle_key); each release of it switches spawning off
// or on. While it is off the spawner is not ticked: it reads no event and
// keeps its cooldown for when it is on again. With no key set the switch
// reads no key and spawning stays on, as without the switch.
#pragma once

#include <cstdint>
#include <string>

#include "data/dict_data_file.h"

namespace tamberlo {

// Log lines of the switch; the notification is kSwitchNotice + the log line.
// A switch: kSpawningPaused + key + kSpawningPausedEnd, or kSpawningResumed +
// key + kSpawningResumedEnd ("extra horses paused (F9 resumes)").
inline constexpr const char* kSpawningPaused = "extra horses paused (";
inline constexpr const char* kSpawningPausedEnd = " resumes)";
inline constexpr const char* kSpawningResumed = "extra horses resumed (";
inline constexpr const char* kSpawningResumedEnd = " pauses)";
// Spawning was off when the settings in use stopped naming a key: nothing
// could switch it on again, so it is on.
inline constexpr const char* kSpawningResumedNoKey =
    "extra horses resumed (toggle_key names no key now)";
inline constexpr const char* kSwitchNotice = "Tamberlo: ";
// When settings are read that name a key other than the one before:
// kToggleKeySet + key + kToggleKeySetEnd.
inline constexpr const char* kToggleKeySet = "toggle_key ";
inline constexpr const char* kToggleKeySetEnd = ": each release pauses or resumes the extra horses";
// A value that names no key, once for each value: kToggleKeyNoKey + the value
// in quotes + kToggleKeyNoKeyEnd.
inline constexpr const char* kToggleKeyNoKey = "toggle_key ";
inline constexpr const char* kToggleKeyNoKeyEnd =
    " names no key (F1-F12, A-Z, 0-9, NumPad0-NumPad9, Insert, Delete, Home, End, PageUp, "
    "PageDown, Pause, ScrollLock), no key pauses the extra horses";

class SpawnSwitch {
 public:
  // Called once per pass, before the spawner's tick: whether the spawner is
  // to tick. Reads toggle_key again whenever the settings in use are others
  // than at the last call (start-up's, or an edit taken since), then asks the
  // keyboard table for a release of the key, clearing one it reports. With
  // no key set and the same settings, a pass costs two comparisons.
  bool SpawningOn() {
    if (Settings == readFrom_ && key_ == kNoKey) return on_;
    return CheckKey();
  }

  bool IsOn() const { return on_; }
  // The key's code, or kNoKey.
  uint32_t Key() const { return key_; }
  static constexpr uint32_t kNoKey = UINT32_MAX;

 private:
  bool CheckKey();
  void ReadKey(const DictDataFile* settings);
  void SwitchByKey();
  void Switch(bool on, const std::string& line);

  // The settings the key was read from. Each edit taken is a new object made
  // before the old one is released, so a change is never missed; only
  // addresses are compared.
  const DictDataFile* readFrom_ = nullptr;
  uint32_t key_ = kNoKey;
  bool on_ = true;
  std::string toldNoKey_;  // the last value told to name no key
};

// The plugin's switch, created at start-up and never destroyed.
extern SpawnSwitch* TheSpawnSwitch;

}  // namespace tamberlo
