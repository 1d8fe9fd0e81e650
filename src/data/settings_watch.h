// SettingsWatch: notices an edited Tamberlo/Horses.dat while the game runs.
// A save is read once the file has stopped changing; a file that loads then
// becomes the settings in use and the old ones are released; a file that does
// not load leaves the settings in use as they are, with a log line that says
// why and one notification. The watch looks at the file's last-write time and
// size at most once a second of the tick count, and reads the file (up to
// kLiveReadLimit bytes) every kContentLookEveryMs to compare its bytes with
// the version it dealt with last; it makes no file-system call in between.
//
// The time and size alone cannot tell every save: a file copied in that
// keeps its source's time and size (from a zip, whose times have two-second
// steps, or by a file manager), or saved again within the file clock's step
// with the same size, has the stamp of the one before. Such a save is told by
// its bytes at the next content look, a few seconds later. What no look can
// tell: a save of a file over kLiveReadLimit whose stamp stays (its bytes are
// never read while the game runs), and a file that is changed and changed
// back to the bytes in use between two content looks (nothing to take).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/dict_data_file.h"
#include "host/files.h"

namespace tamberlo {

// Log lines of the watch. A good file: the reader's own lines, then
// kSettingsReadAgain + kSettingsReadAgainFrequency + the spawn_frequency in use
// + kSettingsReadAgainModels + the number of models.
inline constexpr const char* kSettingsReadAgain = "settings read again, now in use: ";
inline constexpr const char* kSettingsReadAgainFrequency = "spawn_frequency ";
inline constexpr const char* kSettingsReadAgainModels = ", horse models: ";
// After the default spawn_frequency in kSettingsReadAgain when the file sets none.
inline constexpr const char* kSpawnFrequencyNotSet = " (not set)";
// After the value as written when it is no number.
inline constexpr const char* kSpawnFrequencyNoNumber = " (no number: every wild horse fails)";
// After the value as written when it is a number out of a float's range.
inline constexpr const char* kSpawnFrequencyOutOfRange =
    " (a number out of a float's range: every wild horse fails)";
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
    "settings in use kept: Horses.dat changed while it was read, it is read again once it stops "
    "changing";
// kSettingsKeptTooLarge + the limit in KB + kSettingsKeptTooLargeEnd.
inline constexpr const char* kSettingsKeptTooLarge = "settings in use kept: Horses.dat is over ";
inline constexpr const char* kSettingsKeptTooLargeEnd =
    " KB, too large to read while the game runs; it is read when the game starts";

// The notification of a file that did not load (none for one caught while it
// was being saved: it is read whole once it stops changing).
inline constexpr const char* kNoticeSettingsMalformed =
    "Tamberlo: Horses.dat has a line that is not setting=value. The horse settings stay as they "
    "were; see Tamberlo/Log.log.";
inline constexpr const char* kNoticeSettingsUnopened =
    "Tamberlo: Horses.dat cannot be opened (another program holds it?). The horse settings stay "
    "as they were.";
inline constexpr const char* kNoticeSettingsGone =
    "Tamberlo: Horses.dat is gone. The horse settings stay as they were until it is back.";
inline constexpr const char* kNoticeSettingsTooLarge =
    "Tamberlo: Horses.dat is too large to read while playing. The horse settings stay as they "
    "were until the game starts again.";

class SettingsWatch {
 public:
  // Takes the stamp of `path` and the tick count now; made before the file
  // is read at start-up, so that an edit saved while it is read, with a new
  // stamp, is noticed at the first look. `path` must stay valid for the life
  // of the watch.
  explicit SettingsWatch(const char* path);

  // Sets the settings that the watch may replace: those that start-up loaded
  // (Settings, made with new), whose bytes as start-up read them
  // (ReadHash) are the version in use. A save that landed while start-up read
  // the file and kept its stamp differs from them: it is taken at a content
  // look. Settings put in place by anything else are left alone.
  void Watch(DictDataFile* inUse);

  // Called once per pass: true every kPassesPerClockRead passes, when the
  // pass is to call LookIfDue. A pass that does not look costs next to
  // nothing; a look comes at most that many passes after its second is up.
  bool ClockDue() {
    if (--passesToClockRead_ > 0) return false;
    passesToClockRead_ = kPassesPerClockRead;
    return true;
  }

  // Looks at the file when a second or more has passed since the last look.
  // A new stamp, or bytes that differ from the version dealt with last under
  // the same stamp, make a new version; it is dealt with at the first look
  // that finds it unchanged for kSettledAfterMs or more (the same stamp, and
  // for one told by its bytes the same bytes), so that a file still being
  // written is never taken. A file that could not be opened is tried again at
  // every look.
  void LookIfDue();

  static constexpr uint32_t kLookEveryMs = 1000;
  // Longer than the coarsest file time kept (two seconds on FAT).
  static constexpr uint32_t kSettledAfterMs = 2000;
  // How often the bytes are compared with the version dealt with last, when
  // the stamp has not changed.
  static constexpr uint32_t kContentLookEveryMs = 3000;
  // Larger files are read at start-up only: a read while playing stops the game.
  static constexpr size_t kLiveReadLimitKb = 64;
  static constexpr size_t kLiveReadLimit = kLiveReadLimitKb * 1024;
  static constexpr int kPassesPerClockRead = 4;

 private:
  void LookAtContent(const FileStamp& stamp, uint32_t now);
  void ReadSettled(const FileStamp& stamp, uint32_t now);
  void Take(DictDataFile* fresh);
  void Keep(const std::string& why, const char* notice);

  const char* path_;
  std::filesystem::path file_;  // the same, made once: a look allocates nothing
  DictDataFile* inUse_ = nullptr;
  FileStamp seen_;            // the file at the last look
  uint32_t seenSince_;        // tick count of the first look that found this version
  uint32_t lastLook_;         // tick count
  uint32_t lastContentLook_;  // tick count of the last read of the bytes
  int passesToClockRead_ = kPassesPerClockRead;
  bool unsettled_ = false;      // a new version, not yet dealt with
  bool retryUnopened_ = false;  // the file at seen_ could not be opened
  bool byContent_ = false;      // the new version was told by its bytes, seenBytes_
  uint64_t seenBytes_ = 0;      // ContentHash of the new version's bytes
  uint64_t dealtBytes_ = 0;     // ContentHash of the version dealt with last
  std::string bytes_;           // the last read; its storage serves the next
};

// The line that says what the settings in use now are.
std::string SettingsReadAgainText(const DictDataFile& settings);

// The plugin's watch on Horses.dat, made at start-up; nullptr before.
extern SettingsWatch* TheSettingsWatch;

}  // namespace tamberlo
