// PluginTrace: everything the plugin asked of its host in a run, in order,
// each with the answer it got: the natives (arguments, results, and the one
// value a native reads or writes through a pointer), its waits, its tries to
// open a file, and, between them, every change the world made to
// Horses.dat and every keyboard message. A model of the plugin replays it:
// it takes the answers as they came and says what the plugin had to ask
// next. Entries are small; their arguments and texts are kept beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/native.h"

namespace tamberlo::sim {

struct TraceEntry {
  enum class Kind : uint8_t {
    kNative,
    kWait,      // the wait's milliseconds in `through`
    kFileOpen,  // the plugin tries to open the file its text names; `held`: it did not open
    kFile,      // Horses.dat as it stands now: `present`, `held`, the time in `through`,
                // the size in results[0], the bytes as its text; `atOpen`: changed as
                // the plugin opened a file, after anything it looked at before the open
    kKey,       // a keyboard message to the plugin's handler: the key in `through`,
                // `present`: the key is up now (a release)
  };

  NativeHash hash = 0;
  uint64_t tick = 0;         // the host tick
  uint64_t results[3] = {};  // the first three slots the native answered
  // A native's pointer argument: the handle it was given (kReleasePed) or
  // the ped it wrote (kEventData: 0 when it failed).
  int64_t through = 0;
  uint32_t tickCount = 0;  // the system's tick count then, in ms
  uint32_t argsAt = 0;     // where its arguments start in the trace's
  int32_t textAt = -1;     // its text in the trace's, -1 when none
  Kind kind = Kind::kNative;
  bool failed = false;   // kNative: failed by a fault of the host, answered 0
  bool held = false;     // kFileOpen, kFile: held by another program
  bool present = false;  // kFile: the file is there; kKey: the key is up
  bool atOpen = false;   // kFile: the change landed as the plugin opened a file
  uint8_t argCount = 0;

  int32_t Int() const { return static_cast<int32_t>(static_cast<uint32_t>(results[0])); }
  float Float() const { return FloatIn(results[0]); }
  bool Bool() const { return static_cast<uint32_t>(results[0]) != 0; }
  // The Vector3 the native answered: a float in each of the three slots.
  float VectorPart(size_t i) const { return FloatIn(results[i]); }
  static float FloatIn(uint64_t slot);
};

struct PluginTrace {
  static constexpr size_t kMaxArgs = 16;

  std::vector<TraceEntry> entries;
  std::vector<uint64_t> args;
  std::vector<std::string> texts;

  TraceEntry& Add(TraceEntry::Kind kind, uint64_t tick, uint32_t tickCount);
  // Read to its end: empties it, keeping its room.
  void Clear() {
    entries.clear();
    args.clear();
    texts.clear();
  }
  void SetArgs(TraceEntry& entry, const uint64_t* slots, size_t count);
  // A text equal to the last one kept shares it: a flood of events asks
  // NameHash of the same name thousands of times a pass.
  void SetText(TraceEntry& entry, std::string_view text);

  uint64_t Arg(const TraceEntry& entry, size_t i) const { return args[entry.argsAt + i]; }
  int32_t IntArg(const TraceEntry& entry, size_t i) const {
    return static_cast<int32_t>(static_cast<uint32_t>(Arg(entry, i)));
  }
  const std::string& Text(const TraceEntry& entry) const;
};

}  // namespace tamberlo::sim
