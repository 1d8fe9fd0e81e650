/*
 * Turns releases of the configured key into pausing and resuming, and both logs and notifies each
 * change. CheckKey first re-reads the key if the settings object is another one, then polls it, so
 * a release is judged by the key now in force.
 */
#include "horses/spawn_switch.h"

#include "data/settings_keys.h"
#include "log/log.h"
#include "shared/key_names.h"
#include "shared/keyboard.h"
#include "shared/notification.h"

namespace tamberlo {

SpawnSwitch* TheSpawnSwitch = nullptr;

bool SpawnSwitch::CheckKey() {
  if (Settings != readFrom_) ReadKey(Settings);
  if (key_ != kNoKey && IsKeyJustUp(key_, true)) SwitchByKey();
  return on_;
}

void SpawnSwitch::SwitchByKey() {
  std::string name = KeyNameOf(key_);
  // on_ still holds the old state here: when it is true, spawning is about to stop and the line
  // says paused.
  Switch(!on_, on_ ? kSpawningPaused + name + kSpawningPausedEnd
                   : kSpawningResumed + name + kSpawningResumedEnd);
}

void SpawnSwitch::ReadKey(const DictDataFile* settings) {
  readFrom_ = settings;
  uint32_t before = key_;
  key_ = kNoKey;
  const std::string& text = settings == nullptr ? std::string() : settings->GetText(kToggleKeyKey);
  if (!text.empty()) {
    if (std::optional<uint32_t> code = KeyCodeOf(text)) {
      key_ = *code;
    } else if (text != toldNoKey_) {
      WriteLog(kToggleKeyNoKey + ("\"" + text + "\"") + kToggleKeyNoKeyEnd);
    }
  }
  // Keeps the refused value so that new settings with the same text don't log it again; a valid
  // key or an empty text clears it.
  toldNoKey_ = key_ == kNoKey ? text : std::string();
  if (key_ != kNoKey && key_ != before)
    WriteLog(kToggleKeySet + std::string(KeyNameOf(key_)) + kToggleKeySetEnd);
  if (key_ == kNoKey && !on_) Switch(true, kSpawningResumedNoKey);
}

void SpawnSwitch::Switch(bool on, const std::string& line) {
  on_ = on;
  WriteLog(line);
  ShowNotification((kSwitchNotice + line).c_str());
}

}  // namespace tamberlo
