// TestHost: the script host for tests and the simulator, on Linux and, behind
// a stand-in host DLL, on Windows.
//
// It defines the host library's exports (src/host/host.h), runs the
// registered script on a real fiber so that scriptWait truly hands control
// back between ticks, answers natives through handlers that a test or a world
// model sets, and records what the plugin asked of it. One TestHost is active
// at a time; the exports reach it through TestHost::Current().
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/native.h"
#include "sim/answers/native_call.h"
#include "sim/host/native_handlers.h"
#include "sim/host/script_fiber.h"
#include "sim/record/plugin_trace.h"

namespace tamberlo::sim {

// A fault of the host: a run of native calls that fail. A failed call is not
// carried out (its handler does not run) and answers 0 in every result slot.
// Calls are counted from the moment the fault is set, the first one being 1.
struct NativeFault {
  static constexpr uint64_t kForever = UINT64_MAX;

  uint64_t nth = 1;     // the first call that fails
  uint64_t calls = 1;   // how many calls in a row fail: 1 once, kForever from then on
  NativeHash only = 0;  // 0: every native counts; otherwise only calls of this one

  static NativeFault Once(uint64_t nth, NativeHash only = 0) { return {nth, 1, only}; }
  static NativeFault FromThenOn(uint64_t nth, NativeHash only = 0) { return {nth, kForever, only}; }
  static NativeFault Always(NativeHash only = 0) { return {1, kForever, only}; }
};

// Something the plugin did through the host, in the order it happened.
struct HostEvent {
  enum class Kind {
    kNative,
    kWait,
    kScriptRegister,
    kScriptUnregister,
    kKeyboardRegister,
    kKeyboardUnregister
  };
  HostEvent(Kind k = Kind::kNative) : kind(k) {}  // NOLINT: implicit, for {Kind} in records

  Kind kind;
  NativeHash hash = 0;         // kNative
  std::vector<uint64_t> args;  // kNative
  bool failed = false;         // kNative: failed by the host's fault, answered 0
  uint32_t waitMs = 0;         // kWait
  uint64_t tick = 0;           // the host tick it happened in

  bool IsNative(NativeHash h) const { return kind == Kind::kNative && hash == h; }
  bool IsWait(uint32_t ms) const { return kind == Kind::kWait && waitMs == ms; }
};

class TestHost {
 public:
  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // The active host, or nullptr.
  static TestHost* Current();

  // A module loaded with no host active (once, before a swarm forks its
  // worlds) registers with no one: while `hold` is on, its registrations are
  // held in their order, and the host that takes the module hears them
  // through HearHeldRegistrations. Until then, and in a process where no host
  // takes it, it also unloads with no host active: its unregistrations go to
  // no one.
  static void HoldRegistrations(bool hold);
  void HearHeldRegistrations();

  // --- Natives ---------------------------------------------------------
  // Sets the handler of one native, replacing any earlier one.
  void On(NativeHash hash, NativeHandler handler);
  // Shorthands for a native that always gives the same result.
  void ReturnsInt(NativeHash hash, int32_t value);
  void ReturnsFloat(NativeHash hash, float value);
  void Returns64(NativeHash hash, uint64_t value);
  void ReturnsVector(NativeHash hash, Vector3 value);
  // A native with no handler answers zero and is counted here.
  const std::map<NativeHash, uint64_t>& UnknownNatives() const { return unknown_; }
  uint64_t NativeCount() const { return nativeCount_; }

  // --- Faults --------------------------------------------------------------
  // Sets the one fault of the host, replacing any earlier one; its count
  // starts afresh.
  void SetFault(NativeFault fault);
  void ClearFault() { fault_.reset(); }
  // The calls that failed by a fault since the host was made.
  uint64_t FailedNatives() const { return failedNatives_; }

  // --- Recording ---------------------------------------------------------
  // On by default; the simulator turns it off for speed.
  void SetRecording(bool on) { recording_ = on; }
  // Hears every event as it happens, recording on or off (a trace written as
  // the run goes, rather than kept).
  void SetEventSink(std::function<void(const HostEvent&)> sink) { sink_ = std::move(sink); }
  const std::vector<HostEvent>& Events() const { return events_; }
  std::vector<HostEvent> CallsTo(NativeHash hash) const;
  size_t CountCalls(NativeHash hash) const;
  std::vector<uint32_t> Waits() const;
  void ClearEvents() { events_.clear(); }
  // Everything the plugin asks from now on, with its answers, goes to
  // `trace` too (nullptr: to none); it must outlive the host or be unset.
  void SetTrace(PluginTrace* trace) { trace_ = trace; }
  PluginTrace* Trace() const { return trace_; }

  // --- Registration --------------------------------------------------------
  bool ScriptRegistered() const { return scriptEntry_ != nullptr; }
  HostModule ScriptModule() const { return scriptModule_; }
  KeyboardHandler Keyboard() const { return keyboard_; }
  // Delivers one keyboard message to the registered handler, if any. It may
  // be called from another thread, as the game window's messages may come.
  void SendKey(uint32_t key, bool isUp, bool wasDown = false, bool altHeld = false);

  // --- The system clock (Windows' GetTickCount) ----------------------------
  // Milliseconds, advanced by the frame length at every tick with game time,
  // wrapping at 2^32. The host defines GetTickCount with it for the plugin.
  uint32_t TickCountMs() const { return tickCountMs_.load(std::memory_order_relaxed); }
  void SetTickCountMs(uint32_t ms) { tickCountMs_.store(ms, std::memory_order_relaxed); }
  // A held tick count stays where it is at every tick; only SetTickCountMs
  // moves it.
  void HoldTickCount(bool held) { tickCountHeld_ = held; }

  // --- Files another program holds ----------------------------------------
  // A held file does not open for the plugin's reads while the game runs, as
  // a file held with no sharing does not on Windows; its stamp is still
  // there. On Windows the host opens it with no sharing until it is let go;
  // on Linux the host defines TamberloFileHeld with these (src/host/files.h).
  // Paths as the plugin names them (Tamberlo/Horses.dat).
  void HoldFile(const std::string& path, bool held);
#ifndef _WIN32
  // Runs before each of those tries to open a file (a save while it is read).
  void BeforeFileOpen(std::function<void()> hook) { beforeFileOpen_ = std::move(hook); }
  // The plugin's try to open `path`: counted, the hook run; true when held.
  bool TryFileOpen(const std::string& path);
  uint64_t FileOpenTries() const { return fileOpenTries_; }
#endif

  // --- Running -------------------------------------------------------------
  // Runs `script` on the script fiber from the next Tick (instead of the
  // registered entry). Any script that was running is abandoned.
  void StartScript(std::function<void()> script);
  // Runs the registered entry, as the host does after a module registered one.
  void StartRegisteredScript();
  bool ScriptRunning() const { return fiber_ != nullptr && !scriptFinished_; }
  bool ScriptFinished() const { return scriptFinished_; }

  // One game tick: game time advances by the frame length, the tick hooks run,
  // and the script runs until its next wait if its last wait has expired.
  void Tick();
  void RunTicks(uint64_t count);
  // Runs ticks until the script has waited `waits` more times (or `maxTicks` pass).
  void RunUntilWaits(uint64_t waits, uint64_t maxTicks = 100000);
  // Called at the start of every tick, before the script runs (the game's step).
  void AddTickHook(std::function<void()> hook) { tickHooks_.push_back(std::move(hook)); }

  uint64_t TickNumber() const { return tick_; }
  uint64_t GameTimeMs() const { return gameTimeMs_; }
  uint64_t WaitCount() const { return waitCount_; }
  void SetFrameMs(uint32_t ms) { frameMs_ = ms; }
  uint32_t FrameMs() const { return frameMs_; }

  // --- The exports' implementation -----------------------------------------
  void DoScriptRegister(HostModule module, ScriptEntry entry);
  void DoScriptUnregister(HostModule module);
  void DoScriptWait(uint32_t ms);
  void DoKeyboardRegister(KeyboardHandler handler);
  void DoKeyboardUnregister(KeyboardHandler handler);
  void DoNativeInit(uint64_t hash);
  void DoNativePush(uint64_t value);
  uint64_t* DoNativeCall();

 private:
  void Record(HostEvent event);
  void AbandonScript();
  bool FaultStrikes(NativeHash hash);
  void AdvanceTime();
  TraceEntry& Traced(TraceEntry::Kind kind);
  void TraceNative(TraceEntry& entry, bool failed);

  NativeHandlers handlers_;
  std::map<NativeHash, uint64_t> unknown_;
  uint64_t nativeCount_ = 0;
  NativeCall call_;

  std::optional<NativeFault> fault_;
  uint64_t faultCounted_ = 0;
  uint64_t failedNatives_ = 0;

  bool recording_ = true;
  std::vector<HostEvent> events_;
  std::function<void(const HostEvent&)> sink_;
  PluginTrace* trace_ = nullptr;

  HostModule scriptModule_ = nullptr;
  ScriptEntry scriptEntry_ = nullptr;
  KeyboardHandler keyboard_ = nullptr;

  std::unique_ptr<ScriptFiber> fiber_;
  bool scriptFinished_ = false;
  uint64_t resumeAtMs_ = 0;

  std::vector<std::function<void()>> tickHooks_;
  uint64_t tick_ = 0;
  uint64_t gameTimeMs_ = 0;
  uint64_t waitCount_ = 0;
  uint32_t frameMs_ = 16;
  std::atomic<uint32_t> tickCountMs_{0};
  bool tickCountHeld_ = false;
#ifdef _WIN32
  std::map<std::string, void*> heldFiles_;  // the holding handles
#else
  std::map<std::string, bool> heldFiles_;
  std::function<void()> beforeFileOpen_;
  uint64_t fileOpenTries_ = 0;
#endif
};

}  // namespace tamberlo::sim
