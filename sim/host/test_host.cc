#include "sim/host/test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "host/natives.h"
#include "sim/host/plugin_code.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tamberlo::sim {
namespace {

TestHost* current = nullptr;
bool inPluginCode = false;

// What a module loaded with no host active registered, for the host that
// takes it (see HoldRegistrations).
bool holding = false;
bool held = false;  // such a module is loaded and no host has taken it
std::vector<std::function<void(TestHost&)>> heldRegistrations;

// A registration made while a module loads with no host active.
bool HeldForLater(std::function<void(TestHost&)> registration) {
  if (!holding || current != nullptr) return false;
  heldRegistrations.push_back(std::move(registration));
  return true;
}

// An unregistration of a module that no host took.
bool UnheardUnload() {
  return held && current == nullptr;
}

// Marks the plugin's own code as running for the life of the object, or
// the host's (with `running` false), and restores what was before.
class PluginCodeScope {
 public:
  explicit PluginCodeScope(bool running) : before_(inPluginCode) { inPluginCode = running; }
  ~PluginCodeScope() { inPluginCode = before_; }
  PluginCodeScope(const PluginCodeScope&) = delete;
  PluginCodeScope& operator=(const PluginCodeScope&) = delete;

 private:
  bool before_;
};

}  // namespace

bool PluginCodeRunning() {
  return inPluginCode;
}

TestHost::TestHost() {
  if (current != nullptr) {
    std::fprintf(stderr, "TestHost: only one host may be active at a time\n");
    std::abort();
  }
  current = this;
}

TestHost::~TestHost() {
  AbandonScript();
#ifdef _WIN32
  for (auto& [path, handle] : heldFiles_) CloseHandle(handle);
#endif
  current = nullptr;
}

TestHost* TestHost::Current() {
  return current;
}

void TestHost::HoldRegistrations(bool hold) {
  holding = hold;
  if (hold) {
    heldRegistrations.clear();
    held = true;
  }
}

void TestHost::HearHeldRegistrations() {
  for (auto& registration : heldRegistrations) registration(*this);
  heldRegistrations.clear();
  held = false;
}

void TestHost::On(NativeHash hash, NativeHandler handler) {
  handlers_.Set(hash, std::move(handler));
}

void TestHost::ReturnsInt(NativeHash hash, int32_t value) {
  On(hash, [value](NativeCall& call) { call.ReturnInt(value); });
}

void TestHost::ReturnsFloat(NativeHash hash, float value) {
  On(hash, [value](NativeCall& call) { call.ReturnFloat(value); });
}

void TestHost::Returns64(NativeHash hash, uint64_t value) {
  On(hash, [value](NativeCall& call) { call.Return64(value); });
}

void TestHost::ReturnsVector(NativeHash hash, Vector3 value) {
  On(hash, [value](NativeCall& call) { call.ReturnVector(value); });
}

void TestHost::SetFault(NativeFault fault) {
  fault_ = fault;
  faultCounted_ = 0;
}

bool TestHost::FaultStrikes(NativeHash hash) {
  if (!fault_ || (fault_->only != 0 && fault_->only != hash)) return false;
  uint64_t index = ++faultCounted_;
  if (index < fault_->nth || index - fault_->nth >= fault_->calls) return false;
  ++failedNatives_;
  return true;
}

std::vector<HostEvent> TestHost::CallsTo(NativeHash hash) const {
  std::vector<HostEvent> calls;
  for (const HostEvent& event : events_) {
    if (event.IsNative(hash)) calls.push_back(event);
  }
  return calls;
}

size_t TestHost::CountCalls(NativeHash hash) const {
  size_t count = 0;
  for (const HostEvent& event : events_) count += event.IsNative(hash) ? 1 : 0;
  return count;
}

std::vector<uint32_t> TestHost::Waits() const {
  std::vector<uint32_t> waits;
  for (const HostEvent& event : events_) {
    if (event.kind == HostEvent::Kind::kWait) waits.push_back(event.waitMs);
  }
  return waits;
}

void TestHost::Record(HostEvent event) {
  if (!recording_ && !sink_) return;
  event.tick = tick_;
  if (sink_) sink_(event);
  if (recording_) events_.push_back(std::move(event));
}

TraceEntry& TestHost::Traced(TraceEntry::Kind kind) {
  return trace_->Add(kind, tick_, TickCountMs());
}

// What the natives hand over through pointers and texts is kept as the
// value it had at the call: the pointer itself means nothing afterwards.
void TestHost::TraceNative(TraceEntry& entry, bool failed) {
  entry.hash = call_.hash;
  entry.failed = failed;
  trace_->SetArgs(entry, call_.ArgSlots(), call_.ArgCount());
  auto text = [this](size_t i) {
    const char* chars = call_.TextArg(i);
    return chars != nullptr ? std::string_view(chars) : std::string_view();
  };
  if (call_.hash == natives::kNameHash) trace_->SetText(entry, text(0));
  if (call_.hash == natives::kTextValue && call_.IntArg(0) == 10) trace_->SetText(entry, text(2));
  if (call_.hash == natives::kReleasePed && call_.Arg(0) != 0)
    entry.through = *call_.PtrArg<const int32_t>(0);
}

void TestHost::SendKey(uint32_t key, bool isUp, bool wasDown, bool altHeld) {
  if (keyboard_ == nullptr) return;
  if (trace_ != nullptr) {
    PluginCodeScope host(false);
    TraceEntry& entry = Traced(TraceEntry::Kind::kKey);
    entry.through = key;
    entry.present = isUp;
  }
  keyboard_(key, 1, 0, 0, altHeld ? 1 : 0, wasDown ? 1 : 0, isUp ? 1 : 0);
}

#ifdef _WIN32
void TestHost::HoldFile(const std::string& path, bool held) {
  auto found = heldFiles_.find(path);
  if (found != heldFiles_.end()) {
    CloseHandle(found->second);
    heldFiles_.erase(found);
  }
  if (!held) return;
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) heldFiles_[path] = handle;
}
#else
void TestHost::HoldFile(const std::string& path, bool held) {
  heldFiles_[path] = held;
}

bool TestHost::TryFileOpen(const std::string& path) {
  // The host's answer, as to a native: what its hook allocates is not the
  // plugin's.
  PluginCodeScope host(false);
  ++fileOpenTries_;
  if (beforeFileOpen_) beforeFileOpen_();
  auto held = heldFiles_.find(path);
  bool isHeld = held != heldFiles_.end() && held->second;
  if (trace_ != nullptr) {
    PluginCodeScope host(false);
    TraceEntry& entry = Traced(TraceEntry::Kind::kFileOpen);
    trace_->SetText(entry, path);
    entry.held = isHeld;
  }
  return isHeld;
}
#endif

// The host, like the real one, never unwinds a script that it stops: the
// script's stack is dropped as it is (see ScriptFiber).
void TestHost::AbandonScript() {
  fiber_.reset();
}

void TestHost::StartScript(std::function<void()> script) {
  AbandonScript();
  scriptFinished_ = false;
  resumeAtMs_ = 0;
  fiber_ = std::make_unique<ScriptFiber>([this, body = std::move(script)] {
    body();
    scriptFinished_ = true;
  });
}

void TestHost::StartRegisteredScript() {
  ScriptEntry entry = scriptEntry_;
  StartScript([entry] {
    if (entry != nullptr) entry();
  });
}

void TestHost::Tick() {
  AdvanceTime();
  for (auto& hook : tickHooks_) hook();
  if (fiber_ == nullptr || scriptFinished_ || gameTimeMs_ < resumeAtMs_) return;
  PluginCodeScope plugin(true);
  fiber_->Resume();
}

void TestHost::AdvanceTime() {
  ++tick_;
  gameTimeMs_ += frameMs_;
  if (!tickCountHeld_) tickCountMs_.fetch_add(frameMs_, std::memory_order_relaxed);
}

void TestHost::RunTicks(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) Tick();
}

void TestHost::RunUntilWaits(uint64_t waits, uint64_t maxTicks) {
  uint64_t target = waitCount_ + waits;
  for (uint64_t i = 0; i < maxTicks && waitCount_ < target && !scriptFinished_; ++i) Tick();
}

void TestHost::DoScriptRegister(HostModule module, ScriptEntry entry) {
  scriptModule_ = module;
  scriptEntry_ = entry;
  Record({HostEvent::Kind::kScriptRegister});
}

void TestHost::DoScriptUnregister(HostModule module) {
  Record({HostEvent::Kind::kScriptUnregister});
  if (module != scriptModule_) return;
  scriptModule_ = nullptr;
  scriptEntry_ = nullptr;
  AbandonScript();
}

void TestHost::DoScriptWait(uint32_t ms) {
  if (trace_ != nullptr) {
    PluginCodeScope host(false);
    Traced(TraceEntry::Kind::kWait).through = ms;
  }
  if (recording_ || sink_) {
    HostEvent event{HostEvent::Kind::kWait};
    event.waitMs = ms;
    Record(std::move(event));
  }
  ++waitCount_;
  resumeAtMs_ = gameTimeMs_ + ms;
  if (fiber_ != nullptr && fiber_->OnFiber()) {
    fiber_->ReturnToHost();
    return;
  }
  // Called from plain test code, not from a script: the wait passes one tick
  // of the world without running any script.
  AdvanceTime();
  for (auto& hook : tickHooks_) hook();
}

void TestHost::DoKeyboardRegister(KeyboardHandler handler) {
  keyboard_ = handler;
  Record({HostEvent::Kind::kKeyboardRegister});
}

void TestHost::DoKeyboardUnregister(KeyboardHandler handler) {
  if (keyboard_ == handler) keyboard_ = nullptr;
  Record({HostEvent::Kind::kKeyboardUnregister});
}

void TestHost::DoNativeInit(uint64_t hash) {
  call_.Begin(hash);
}

void TestHost::DoNativePush(uint64_t value) {
  call_.Push(value);
}

uint64_t* TestHost::DoNativeCall() {
  PluginCodeScope host(false);
  ++nativeCount_;
  bool failed = FaultStrikes(call_.hash);
  if (recording_ || sink_) {
    HostEvent event{HostEvent::Kind::kNative};
    event.hash = call_.hash;
    event.args.assign(call_.ArgSlots(), call_.ArgSlots() + call_.ArgCount());
    event.failed = failed;
    Record(std::move(event));
  }
  // An index, not a reference: an answer may add to the trace (never does
  // today, but a reference would dangle if it did).
  size_t traced = SIZE_MAX;
  if (trace_ != nullptr) {
    traced = trace_->entries.size();
    TraceNative(Traced(TraceEntry::Kind::kNative), failed);
  }
  call_.ClearResults();
  if (failed) return call_.Results();
  NativeHandler* handler = handlers_.Find(call_.hash);
  if (handler == nullptr) {
    ++unknown_[call_.hash];
  } else {
    (*handler)(call_);
  }
  if (traced != SIZE_MAX) {
    TraceEntry& entry = trace_->entries[traced];
    std::memcpy(entry.results, call_.Results(), sizeof entry.results);
    if (call_.hash == natives::kEventData && call_.Arg(2) != 0)
      entry.through = static_cast<int32_t>(static_cast<uint32_t>(*call_.PtrArg<const uint64_t>(2)));
  }
  return call_.Results();
}

}  // namespace tamberlo::sim

// The host library's exports, forwarded to the active TestHost. On Linux the
// plugin module binds to them directly; on Windows the stand-in host DLL
// forwards its decorated exports to them.
#ifdef _WIN32
#define TAMBERLO_HOST_EXPORT
#else
#define TAMBERLO_HOST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

using tamberlo::sim::HeldForLater;
using tamberlo::sim::TestHost;
using tamberlo::sim::UnheardUnload;

static TestHost& Host() {
  TestHost* host = TestHost::Current();
  if (host == nullptr) {
    std::fprintf(stderr, "a host function was called with no TestHost active\n");
    std::abort();
  }
  return *host;
}

TAMBERLO_HOST_EXPORT void scriptRegister(tamberlo::HostModule module, tamberlo::ScriptEntry entry) {
  if (HeldForLater([=](TestHost& host) { host.DoScriptRegister(module, entry); })) return;
  Host().DoScriptRegister(module, entry);
}
TAMBERLO_HOST_EXPORT void scriptUnregister(tamberlo::HostModule module) {
  if (UnheardUnload()) return;
  Host().DoScriptUnregister(module);
}
TAMBERLO_HOST_EXPORT void scriptWait(uint32_t ms) {
  Host().DoScriptWait(ms);
}
TAMBERLO_HOST_EXPORT void keyboardHandlerRegister(tamberlo::KeyboardHandler handler) {
  if (HeldForLater([=](TestHost& host) { host.DoKeyboardRegister(handler); })) return;
  Host().DoKeyboardRegister(handler);
}
TAMBERLO_HOST_EXPORT void keyboardHandlerUnregister(tamberlo::KeyboardHandler handler) {
  if (UnheardUnload()) return;
  Host().DoKeyboardUnregister(handler);
}
TAMBERLO_HOST_EXPORT void nativeInit(uint64_t hash) {
  Host().DoNativeInit(hash);
}
TAMBERLO_HOST_EXPORT void nativePush64(uint64_t value) {
  Host().DoNativePush(value);
}
TAMBERLO_HOST_EXPORT uint64_t* nativeCall() {
  return Host().DoNativeCall();
}

#ifndef _WIN32
// Windows' tick count, which the plugin takes on Linux from whoever loads it:
// the active host's clock, or with no host active the monotonic clock. (On
// Windows the plugin asks the system itself.) Kept in this file so that every
// program with a TestHost defines it.
TAMBERLO_HOST_EXPORT uint32_t GetTickCount() {
  TestHost* host = TestHost::Current();
  if (host != nullptr) return host->TickCountMs();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

// Whether a file the plugin is about to open is held by another program: by
// the active host's word. (On Windows the system itself says.)
TAMBERLO_HOST_EXPORT bool TamberloFileHeld(const char* path) {
  TestHost* host = TestHost::Current();
  return host != nullptr && host->TryFileOpen(path);
}
#endif

}  // extern "C"

#if defined(TAMBERLO_ASAN)
// What the plugin creates to keep until the process ends (the settings, the
// start-up objects, the gallows of its load-time registry) is held in
// process-wide pointers and never released, by design. Every process that
// runs plugin code under the leak checker takes these, test discovery included.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:tamberlo::LoadSettings\n"
         "leak:tamberlo::Startup\n"
         "leak:BuildGallowsByTown\n";
}
#endif
