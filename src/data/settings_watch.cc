#include "data/settings_watch.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "data/content_hash.h"
#include "data/settings_keys.h"
#include "host/tick_count.h"
#include "log/log.h"
#include "shared/notification.h"

namespace tamberlo {

SettingsWatch* TheSettingsWatch = nullptr;

namespace {

// The line of a file taken names the setting by its key.
constexpr bool IsKeyAndBlank(std::string_view text, std::string_view key) {
  return text.size() == key.size() + 1 && text.substr(0, key.size()) == key && text.back() == ' ';
}
static_assert(IsKeyAndBlank(kSettingsReadAgainFrequency, kSpawnFrequencyKey));

std::string NumberText(float value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
  return number;
}

std::string SpawnFrequencyInUse(const DictDataFile& settings) {
  const std::string& text = settings.GetText(kSpawnFrequencyKey);
  if (text.empty()) return NumberText(kDefaultSpawnFrequency) + kSpawnFrequencyNotSet;
  try {
    return NumberText(settings.GetFloat(kSpawnFrequencyKey, kDefaultSpawnFrequency));
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
    return "\"" + text + "\"" + kSpawnFrequencyOutOfRange;
  }
  return "\"" + text + "\"" + kSpawnFrequencyNoNumber;
}

// Settings are made as DictDataFile, never as a class derived from it, so
// deleting one through its own type is sound.
void Release(DictDataFile* settings) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
  delete settings;
#pragma GCC diagnostic pop
}

// Owns a freshly read file until the watch takes it.
class Fresh {
 public:
  explicit Fresh(const char* path) : settings_(new DictDataFile(path)) {}
  ~Fresh() { Release(settings_); }
  Fresh(const Fresh&) = delete;
  Fresh& operator=(const Fresh&) = delete;

  DictDataFile* operator->() const { return settings_; }
  DictDataFile* Hand() {
    DictDataFile* settings = settings_;
    settings_ = nullptr;
    return settings;
  }

 private:
  DictDataFile* settings_;
};

}  // namespace

std::string SettingsReadAgainText(const DictDataFile& settings) {
  // Counted without the list cache: the creator fills it at its first horse,
  // as it does after start-up.
  size_t models = SplitText(settings.GetText(kHorseModelsKey), ',').size();
  return std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency +
         SpawnFrequencyInUse(settings) + kSettingsReadAgainModels + std::to_string(models);
}

SettingsWatch::SettingsWatch(const char* path)
    : path_(path),
      file_(path),
      seen_(StampOf(file_)),
      seenSince_(TickCount()),
      lastLook_(seenSince_),
      lastContentLook_(seenSince_) {}

void SettingsWatch::Watch(DictDataFile* inUse) {
  inUse_ = inUse;
  if (inUse != nullptr) dealtBytes_ = inUse->ReadHash();
}

void SettingsWatch::LookIfDue() {
  uint32_t now = TickCount();
  if (now - lastLook_ < kLookEveryMs) return;
  lastLook_ = now;
  if (inUse_ == nullptr || Settings != inUse_) return;
  FileStamp stamp = StampOf(file_);
  if (stamp != seen_) {
    // Saved again, or gone: dealt with once it has stopped changing.
    seen_ = stamp;
    seenSince_ = now;
    unsettled_ = true;
    byContent_ = false;
    return;
  }
  if (unsettled_ || retryUnopened_) {
    if (now - seenSince_ >= kSettledAfterMs) ReadSettled(stamp, now);
    return;
  }
  if (now - lastContentLook_ >= kContentLookEveryMs) LookAtContent(stamp, now);
}

void SettingsWatch::LookAtContent(const FileStamp& stamp, uint32_t now) {
  lastContentLook_ = now;
  // A file over the limit is read at start-up only; a gone one is no version.
  if (!stamp.present || stamp.size > kLiveReadLimit) return;
  // Held, or saved again while it was read: the next looks tell.
  if (ReadWholeFile(file_, kLiveReadLimit, bytes_) != FileRead::kRead) return;
  if (StampOf(file_) != stamp) return;
  uint64_t hash = ContentHash(bytes_);
  if (hash == dealtBytes_) return;
  // Saved under the stamp of the version dealt with: a new version.
  seenSince_ = now;
  unsettled_ = true;
  byContent_ = true;
  seenBytes_ = hash;
}

void SettingsWatch::ReadSettled(const FileStamp& stamp, uint32_t now) {
  unsettled_ = false;
  if (!stamp.present) {
    retryUnopened_ = false;
    Keep(kSettingsKeptGone, kNoticeSettingsGone);
    return;
  }
  FileRead read = ReadWholeFile(file_, kLiveReadLimit, bytes_);
  lastContentLook_ = now;
  // Saved again while it was read: the next look finds the new stamp and
  // waits for it to settle.
  if (StampOf(file_) != stamp) {
    WriteLog(kSettingsKeptHalfSaved);
    return;
  }
  if (read == FileRead::kUnopened) {
    // Held by another program: said once, then tried quietly at every look
    // until it opens.
    if (!retryUnopened_) Keep(kSettingsKeptUnopened, kNoticeSettingsUnopened);
    retryUnopened_ = true;
    return;
  }
  retryUnopened_ = false;
  if (read == FileRead::kTooLarge) {
    byContent_ = false;
    Keep(kSettingsKeptTooLarge + std::to_string(kLiveReadLimitKb) + kSettingsKeptTooLargeEnd,
         kNoticeSettingsTooLarge);
    return;
  }
  uint64_t hash = ContentHash(bytes_);
  if (byContent_ && hash != seenBytes_) {
    // Changed again under the same stamp: it settles anew.
    seenSince_ = now;
    unsettled_ = true;
    seenBytes_ = hash;
    return;
  }
  byContent_ = false;
  dealtBytes_ = hash;
  Fresh fresh(path_);
  if (fresh->LoadBytes(bytes_)) {
    Take(fresh.Hand());
    return;
  }
  // Malformed: read again only once it changes, so the mistake is told once.
  Keep(kSettingsKeptMalformed, kNoticeSettingsMalformed);
}

void SettingsWatch::Take(DictDataFile* fresh) {
  DictDataFile* old = inUse_;
  Settings = inUse_ = fresh;
  Release(old);
  WriteLog(SettingsReadAgainText(*fresh));
}

void SettingsWatch::Keep(const std::string& why, const char* notice) {
  WriteLog(why);
  ShowNotification(notice);
}

}  // namespace tamberlo
