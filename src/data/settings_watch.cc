#include "data/settings_watch.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "host/tick_count.h"
#include "log/log.h"
#include "shared/notification.h"

namespace tamberlo {

SettingsWatch* TheSettingsWatch = nullptr;

namespace {

// Whether the file opens for reading now: another program may hold it.
bool Opens(const std::filesystem::path& file) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) return false;
  std::ifstream stream(file, std::ios::in | std::ios::binary);
  return stream.is_open();
}

std::string SpawnFrequencyInUse(const DictDataFile& settings) {
  const std::string& text = settings.GetText("spawn_frequency");
  if (text.empty()) return kSpawnFrequencyNotSet;
  try {
    char number[32];
    std::snprintf(number, sizeof number, "%g",
                  static_cast<double>(settings.GetFloat("spawn_frequency", 0.05f)));
    return number;
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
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

FileStamp FileStamp::Of(const std::filesystem::path& file) {
  FileStamp stamp;
  std::error_code error;
  stamp.written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  stamp.present = true;
  // A folder in the file's place has a time but no size.
  stamp.size = std::filesystem::file_size(file, error);
  if (error) stamp.size = static_cast<uintmax_t>(-1);
  return stamp;
}

std::string SettingsReadAgainText(const DictDataFile& settings) {
  // Counted without the list cache: the creator fills it at its first horse,
  // as it does after start-up.
  size_t models = SplitText(settings.GetText("horse_models"), ',').size();
  return std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency +
         SpawnFrequencyInUse(settings) + kSettingsReadAgainModels + std::to_string(models);
}

SettingsWatch::SettingsWatch(const char* path)
    : path_(path), file_(path), seen_(FileStamp::Of(file_)), lastLook_(TickCount()) {}

void SettingsWatch::LookIfDue() {
  uint32_t now = TickCount();
  if (now - lastLook_ < kLookEveryMs) return;
  lastLook_ = now;
  if (inUse_ == nullptr || Settings != inUse_) return;
  FileStamp stamp = FileStamp::Of(file_);
  if (stamp == seen_ && !retryUnopened_) return;
  bool changed = stamp != seen_;
  seen_ = stamp;
  if (!stamp.present) {
    retryUnopened_ = false;
    if (changed) Keep(kSettingsKeptGone, kNoticeSettingsGone);
    return;
  }
  ReadChanged(stamp);
}

void SettingsWatch::ReadChanged(const FileStamp& stamp) {
  // Held by another program: said once, then tried quietly at every look
  // until it opens, and read with the reader's lines only then.
  if (!Opens(file_)) {
    if (!retryUnopened_) Keep(kSettingsKeptUnopened, kNoticeSettingsUnopened);
    retryUnopened_ = true;
    return;
  }
  retryUnopened_ = false;
  Fresh fresh(path_);
  bool loaded = fresh->Load();
  // A file saved again while it was read may be half of either version: the
  // next look sees the newer stamp and reads it whole.
  if (FileStamp::Of(file_) != stamp) {
    WriteLog(kSettingsKeptHalfSaved);
    return;
  }
  if (loaded) {
    Take(fresh.Hand());
    return;
  }
  if (!Opens(file_)) {
    Keep(kSettingsKeptUnopened, kNoticeSettingsUnopened);
    retryUnopened_ = true;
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

void SettingsWatch::Keep(const char* why, const char* notice) {
  WriteLog(why);
  ShowNotification(notice);
}

}  // namespace tamberlo
