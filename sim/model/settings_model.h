// The settings as the plugin must hold them, and the rules of its live
// reload, written from the README's account of Horses.dat and its reload,
// apart from the plugin's own reader: how a file reads (key=value lines),
// what spawn_frequency and horse_models are in use, and which looks at the
// file take a save, keep the settings in use or say why. The plugin's texts,
// setting names, defaults and bounds come from its headers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tamberlo::sim::model {

// Horses.dat as the world left it: what a look at its time and size sees,
// and what a read gets.
struct DiskFile {
  bool present = false;
  bool held = false;  // another program holds it: it does not open
  int64_t written = 0;
  int64_t size = 0;
  std::string bytes;

  bool SameStamp(const DiskFile& other) const {
    return present == other.present && written == other.written && size == other.size;
  }
};

// One file read as the settings: its settings or the fact that a line is
// malformed. The list of models is split once, at its first use, and says
// so in the log then (a fresh file says it again).
struct ModelSettings {
  bool malformed = false;
  std::map<std::string, std::string> values;
  bool modelsSplit = false;

  static ModelSettings Read(const std::string& bytes);
  const std::string& Text(const std::string& key) const;

  // spawn_frequency: the number in use, or the failure's message when it is
  // set but no number (the failure reaches the pass's containment).
  struct Frequency {
    float value = 0.0f;
    const char* failure = nullptr;
  };
  Frequency SpawnFrequency() const;
  std::vector<std::string> Models() const;
};

// `text` cut at `delimiter`: no empty last piece after a final delimiter.
std::vector<std::string> Pieces(const std::string& text, char delimiter);

// What a look at the file must do, told by the rules of the reload.
struct LookOutcome {
  std::optional<std::string> log;     // the line it writes
  std::optional<std::string> notice;  // the notification it shows
  std::optional<ModelSettings> take;  // the settings it takes
};

// The watch on Horses.dat: where it stands between looks.
class WatchModel {
 public:
  // Made at start-up, at tick count `now`, with the file's stamp as it stood
  // before start-up read it; `parsed`: the bytes start-up read and parsed,
  // the version in use.
  void Start(uint32_t now, const DiskFile& stamped, std::string parsed);

  // One pass: whether its look at the file is due now.
  bool PassLooks(uint32_t now);

  // The look, given the file when it is looked at, and a reader that answers
  // a read (whether it opened, and the file as the read found it).
  struct ReadResult {
    bool opened = false;
    DiskFile after;  // the file once the read is over
  };
  LookOutcome Look(uint32_t now, const DiskFile& disk, const std::function<ReadResult()>& read);

 private:
  void LookAtBytes(uint32_t now, const DiskFile& disk, const std::function<ReadResult()>& read);
  LookOutcome Settled(uint32_t now, const DiskFile& disk, const std::function<ReadResult()>& read);

  DiskFile seen_;           // the stamp at the last look
  uint32_t seenSince_ = 0;  // when the version pending was first seen
  uint32_t lastLook_ = 0;
  uint32_t lastRead_ = 0;  // the last read of the bytes
  int passesToLook_ = 0;
  bool pending_ = false;   // a new version, not yet dealt with
  bool retrying_ = false;  // the version could not be opened: tried at every look
  bool byBytes_ = false;   // the version pending was told by its bytes, pendingBytes_
  std::string pendingBytes_;
  std::string dealt_;  // the bytes of the version dealt with last
};

// The line of a file taken.
std::string TakenLine(const ModelSettings& settings);

}  // namespace tamberlo::sim::model
