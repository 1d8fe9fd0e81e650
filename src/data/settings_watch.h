// SettingsWatch: notices an edited Tamberlo/Horses.dat while the game runs.
// A file that loads becomes the settings in use and the old ones are
// released; a file that does not load leaves the settings in use as they are,
// with a log line that says why and one notification. The watch looks at the
// file's last-write time and size at most once a second of the tick count and
// makes no file-system call in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/dict_data_file.h"

namespace tamberlo {

// Log lines of the watch. A good file: the reader's own lines, then
// kSettingsReadAgain + kSettingsReadAgainFrequency + the spawn_frequency in use
// + kSettingsReadAgainModels + the number of models.
inline constexpr const char* kSettingsReadAgain = "settings read again, now in use: ";
inline constexpr const char* kSettingsReadAgainFrequency = "spawn_frequency ";
inline constexpr const char* kSettingsReadAgainModels = ", horse models: ";
// The spawn_frequency of kSettingsReadAgain when the file has none.
inline constexpr const char* kSpawnFrequencyNotSet = "0.05 (not set)";
// After the value as written when it is no number.
inline constexpr const char* kSpawnFrequencyNoNumber = " (no number: every wild horse fails)";
// A file that did not load; every one of them begins with kSettingsKept.
inline constexpr const char* kSettingsKept = "settings in use kept: ";
inline constexpr const char* kSettingsKeptMalformed =
    "settings in use kept: Horses.dat has a malformed line (see above), it is read again once it "
    "changes";
inline constexpr const char* kSettingsKeptUnopened =
    "settings in use kept: Horses.dat cannot be opened, trying again every second";
inline constexpr const char* kSettingsKeptGone =
    "settings in use kept: Horses.dat is gone, it is read again once it is back";
inline constexpr const char* kSettingsKeptHalfSaved =
    "settings in use kept: Horses.dat changed while it was read, reading it again in a second";

// The notification of a file that did not load (none for one caught while it
// was being saved: the next look, a second later, reads it whole).
inline constexpr const char* kNoticeSettingsMalformed =
    "Tamberlo: Horses.dat has a line that is not setting=value. The horse settings stay as they "
    "were; see Tamberlo/Log.log.";
inline constexpr const char* kNoticeSettingsUnopened =
    "Tamberlo: Horses.dat cannot be opened (another program holds it?). The horse settings stay "
    "as they were.";
inline constexpr const char* kNoticeSettingsGone =
    "Tamberlo: Horses.dat is gone. The horse settings stay as they were until it is back.";

// What the file system says of a file, to tell an edit: its last-write time
// and size. Two stamps of one file differ when it was saved again.
struct FileStamp {
  bool present = false;
  std::filesystem::file_time_type written{};
  uintmax_t size = 0;

  // Never throws: a file that cannot be looked at is not present.
  static FileStamp Of(const std::filesystem::path& file);
  bool operator==(const FileStamp& other) const {
    return present == other.present && written == other.written && size == other.size;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

class SettingsWatch {
 public:
  // Takes the stamp of `path` and the tick count now; made before the file
  // is read at start-up, so that an edit saved while it is read is noticed.
  // `path` must stay valid for the life of the watch.
  explicit SettingsWatch(const char* path);

  // Sets the settings that the watch may replace: those that start-up loaded
  // (Settings, made with new). Settings put in place by anything else are
  // left alone.
  void Watch(DictDataFile* inUse) { inUse_ = inUse; }

  // Called once per pass: true every kPassesPerClockRead passes, when the
  // pass is to call LookIfDue. A pass that does not look costs next to
  // nothing; a look comes at most that many passes after its second is up.
  bool ClockDue() {
    if (--passesToClockRead_ > 0) return false;
    passesToClockRead_ = kPassesPerClockRead;
    return true;
  }

  // Looks at the file when a second or more has passed since the last look,
  // and reads it when it has changed; a file that could not be opened, or
  // changed while it was read, is read at the next look.
  void LookIfDue();

  static constexpr uint32_t kLookEveryMs = 1000;
  static constexpr int kPassesPerClockRead = 4;

 private:
  void ReadChanged(const FileStamp& stamp);
  void Take(DictDataFile* fresh);
  void Keep(const char* why, const char* notice);

  const char* path_;
  std::filesystem::path file_;  // the same, made once: a look allocates nothing
  DictDataFile* inUse_ = nullptr;
  FileStamp seen_;     // the file as last dealt with
  uint32_t lastLook_;  // tick count
  int passesToClockRead_ = kPassesPerClockRead;
  bool retryUnopened_ = false;  // the file at seen_ could not be opened
};

// The line that says what the settings in use now are.
std::string SettingsReadAgainText(const DictDataFile& settings);

// The plugin's watch on Horses.dat, made at start-up; nullptr before.
extern SettingsWatch* TheSettingsWatch;

}  // namespace tamberlo
