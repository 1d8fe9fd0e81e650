#include "sim/model/settings_model.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "data/dict_data_file.h"
#include "data/settings_keys.h"
#include "data/settings_watch.h"

namespace tamberlo::sim::model {
namespace {

// The rules' figures, as the README gives them: a look once a second, a
// read of the bytes every third second when nothing else is due, a new
// version settled after two seconds, 64 KB read while the game runs. How
// many passes apart the plugin reads its clock is its own choice.
constexpr uint32_t kLookEveryMs = 1000;
constexpr uint32_t kBytesEveryMs = 3000;
constexpr uint32_t kSettledAfterMs = 2000;
constexpr size_t kLiveReadLimitKb = 64;
constexpr size_t kLiveReadLimit = kLiveReadLimitKb * 1024;
constexpr int kPassesPerLook = SettingsWatch::kPassesPerClockRead;

constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Number(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

LookOutcome Kept(const std::string& why, const char* notice) {
  LookOutcome outcome;
  outcome.log = why;
  outcome.notice = notice;
  return outcome;
}

}  // namespace

std::vector<std::string> Pieces(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(delimiter, at);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

// Lines end at "\n"; a CR before it goes, but not on a last line with no
// line break after it. A final line break leaves one more, empty line. A
// byte-order mark before the first line is no part of it. A line that is not
// empty is key=value: exactly two pieces at "=", the last of a key wins.
ModelSettings ModelSettings::Read(const std::string& bytes) {
  ModelSettings settings;
  size_t at = 0;
  for (bool first = true;; first = false) {
    size_t end = bytes.find('\n', at);
    bool last = end == std::string::npos;
    std::string line = bytes.substr(at, last ? std::string::npos : end - at);
    if (first && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
    if (!last && !line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      std::vector<std::string> pieces = Pieces(line, '=');
      if (pieces.size() != 2) {
        settings.malformed = true;
        return settings;
      }
      settings.values[pieces[0]] = pieces[1];
    }
    if (last) return settings;
    at = end + 1;
  }
}

const std::string& ModelSettings::Text(const std::string& key) const {
  static const std::string none;
  auto found = values.find(key);
  return found == values.end() ? none : found->second;
}

ModelSettings::Frequency ModelSettings::SpawnFrequency() const {
  const std::string& text = Text(kSpawnFrequencyKey);
  if (text.empty()) return {kDefaultSpawnFrequency, nullptr};
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {0.0f, kInvalidNumber};
  if (errno == ERANGE) return {0.0f, kNumberOutOfRange};
  return {value, nullptr};
}

std::vector<std::string> ModelSettings::Models() const {
  return Pieces(Text(kHorseModelsKey), ',');
}

std::string TakenLine(const ModelSettings& settings) {
  std::string frequency;
  const std::string& text = settings.Text(kSpawnFrequencyKey);
  ModelSettings::Frequency read = settings.SpawnFrequency();
  if (text.empty()) {
    frequency = Number(kDefaultSpawnFrequency) + kSpawnFrequencyNotSet;
  } else if (read.failure == kNumberOutOfRange) {
    frequency = "\"" + text + "\"" + kSpawnFrequencyOutOfRange;
  } else if (read.failure != nullptr) {
    frequency = "\"" + text + "\"" + kSpawnFrequencyNoNumber;
  } else {
    frequency = Number(read.value);
  }
  return std::string(kSettingsReadAgain) + kSettingsReadAgainFrequency + frequency +
         kSettingsReadAgainModels + std::to_string(settings.Models().size());
}

void WatchModel::Start(uint32_t now, const DiskFile& stamped, std::string parsed) {
  seen_ = stamped;
  seenSince_ = now;
  lastLook_ = now;
  lastRead_ = now;
  passesToLook_ = kPassesPerLook;
  dealt_ = std::move(parsed);
}

// Every kPassesPerLook passes the clock is read; a look needs a second since
// the last one.
bool WatchModel::PassLooks(uint32_t now) {
  if (--passesToLook_ > 0) return false;
  passesToLook_ = kPassesPerLook;
  if (now - lastLook_ < kLookEveryMs) return false;
  lastLook_ = now;
  return true;
}

// A stamp other than the last look's is a new version (a save, or the file
// gone). A version pending, or one that did not open, is dealt with at the
// first look that finds it two seconds old. Else, every third second, the
// bytes are held against the version dealt with last.
LookOutcome WatchModel::Look(uint32_t now, const DiskFile& disk,
                             const std::function<ReadResult()>& read) {
  if (!disk.SameStamp(seen_)) {
    seen_ = disk;
    seenSince_ = now;
    pending_ = true;
    byBytes_ = false;
    return {};
  }
  if (pending_ || retrying_) {
    if (now - seenSince_ >= kSettledAfterMs) return Settled(now, disk, read);
    return {};
  }
  if (now - lastRead_ >= kBytesEveryMs) LookAtBytes(now, disk, read);
  return {};
}

// The bytes under an unchanged stamp: other bytes than the version dealt
// with last are a new version, told by its bytes. A file gone, over 64 KB,
// that does not open or whose stamp moves while it is read tells nothing.
void WatchModel::LookAtBytes(uint32_t now, const DiskFile& disk,
                             const std::function<ReadResult()>& read) {
  lastRead_ = now;
  if (!disk.present || static_cast<size_t>(disk.size) > kLiveReadLimit) return;
  ReadResult got = read();
  if (!got.opened || got.after.bytes.size() > kLiveReadLimit || !got.after.SameStamp(disk)) return;
  if (got.after.bytes == dealt_) return;
  pending_ = true;
  byBytes_ = true;
  pendingBytes_ = got.after.bytes;
  seenSince_ = now;
}

// The settled version: gone, saved again while read (read once it settles,
// no notice), held (told once, then tried at every look), too large, told
// by its bytes and changed again since (it settles anew), malformed (told
// once: read again when it changes), or taken.
LookOutcome WatchModel::Settled(uint32_t now, const DiskFile& disk,
                                const std::function<ReadResult()>& read) {
  pending_ = false;
  if (!disk.present) {
    retrying_ = false;
    return Kept(kSettingsKeptGone, kNoticeSettingsGone);
  }
  ReadResult got = read();
  lastRead_ = now;
  if (!got.after.SameStamp(disk)) {
    LookOutcome outcome;
    outcome.log = kSettingsKeptHalfSaved;
    return outcome;
  }
  if (!got.opened) {
    LookOutcome outcome;
    if (!retrying_) outcome = Kept(kSettingsKeptUnopened, kNoticeSettingsUnopened);
    retrying_ = true;
    return outcome;
  }
  retrying_ = false;
  if (got.after.bytes.size() > kLiveReadLimit) {
    byBytes_ = false;
    return Kept(kSettingsKeptTooLarge + std::to_string(kLiveReadLimitKb) + kSettingsKeptTooLargeEnd,
                kNoticeSettingsTooLarge);
  }
  if (byBytes_ && got.after.bytes != pendingBytes_) {
    pending_ = true;
    pendingBytes_ = got.after.bytes;
    seenSince_ = now;
    return {};
  }
  byBytes_ = false;
  dealt_ = got.after.bytes;
  ModelSettings fresh = ModelSettings::Read(got.after.bytes);
  if (fresh.malformed) return Kept(kSettingsKeptMalformed, kNoticeSettingsMalformed);
  LookOutcome outcome;
  outcome.log = TakenLine(fresh);
  outcome.take = std::move(fresh);
  return outcome;
}

}  // namespace tamberlo::sim::model
