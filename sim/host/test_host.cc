#include "sim/host/test_host.h"

#include <boost/context/fiber.hpp>
#include <boost/context/fixedsize_stack.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tamberlo::sim {
namespace {

namespace ctx = boost::context;

TestHost* current = nullptr;

// The host, like the real one, never unwinds a script that it stops: the
// script's stack is dropped as it is. Unfinished fibers are parked here so
// that their memory stays reachable rather than being unwound or freed under
// frames that may still refer to it.
std::vector<ctx::fiber>* abandonedFibers = nullptr;

constexpr size_t kScriptStackSize = 1024 * 1024;

}  // namespace

struct TestHost::Fiber {
  ctx::fiber script;  // resumed by the host
  ctx::fiber host;    // resumed by the script when it waits
  std::function<void()> body;
  bool onFiber = false;
};

TestHost::TestHost() {
  if (current != nullptr) {
    std::fprintf(stderr, "TestHost: only one host may be active at a time\n");
    std::abort();
  }
  current = this;
}

TestHost::~TestHost() {
  AbandonScript();
  current = nullptr;
}

TestHost* TestHost::Current() {
  return current;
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
  if (!recording_) return;
  event.tick = tick_;
  events_.push_back(std::move(event));
}

void TestHost::SendKey(uint32_t key, bool isUp, bool wasDown, bool altHeld) {
  if (keyboard_ == nullptr) return;
  keyboard_(key, 1, 0, 0, altHeld ? 1 : 0, wasDown ? 1 : 0, isUp ? 1 : 0);
}

void TestHost::AbandonScript() {
  if (fiber_ == nullptr) return;
  if (fiber_->script) {
    if (abandonedFibers == nullptr) abandonedFibers = new std::vector<ctx::fiber>();
    abandonedFibers->push_back(std::move(fiber_->script));
  }
  fiber_.reset();
}

void TestHost::StartScript(std::function<void()> script) {
  AbandonScript();
  scriptFinished_ = false;
  resumeAtMs_ = 0;
  fiber_ = std::make_unique<Fiber>();
  fiber_->body = std::move(script);
  Fiber* fiber = fiber_.get();
  fiber_->script = ctx::fiber(std::allocator_arg, ctx::fixedsize_stack(kScriptStackSize),
                              [this, fiber](ctx::fiber&& host) {
                                fiber->host = std::move(host);
                                fiber->body();
                                scriptFinished_ = true;
                                return std::move(fiber->host);
                              });
}

void TestHost::StartRegisteredScript() {
  ScriptEntry entry = scriptEntry_;
  StartScript([entry] {
    if (entry != nullptr) entry();
  });
}

void TestHost::Tick() {
  ++tick_;
  gameTimeMs_ += frameMs_;
  for (auto& hook : tickHooks_) hook();
  if (fiber_ == nullptr || scriptFinished_ || gameTimeMs_ < resumeAtMs_) return;
  fiber_->onFiber = true;
  fiber_->script = std::move(fiber_->script).resume();
  if (fiber_ != nullptr) fiber_->onFiber = false;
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
  if (recording_) {
    HostEvent event{HostEvent::Kind::kWait};
    event.waitMs = ms;
    Record(std::move(event));
  }
  ++waitCount_;
  resumeAtMs_ = gameTimeMs_ + ms;
  if (fiber_ != nullptr && fiber_->onFiber) {
    fiber_->host = std::move(fiber_->host).resume();
    return;
  }
  // Called from plain test code, not from a script: the wait passes one tick
  // of the world without running any script.
  ++tick_;
  gameTimeMs_ += frameMs_;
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
  ++nativeCount_;
  if (recording_) {
    HostEvent event{HostEvent::Kind::kNative};
    event.hash = call_.hash;
    event.args.assign(call_.ArgSlots(), call_.ArgSlots() + call_.ArgCount());
    Record(std::move(event));
  }
  call_.ClearResults();
  NativeHandler* handler = handlers_.Find(call_.hash);
  if (handler == nullptr) {
    ++unknown_[call_.hash];
  } else {
    (*handler)(call_);
  }
  return call_.Results();
}

}  // namespace tamberlo::sim

// The host library's exports, forwarded to the active TestHost.
extern "C" {

using tamberlo::sim::TestHost;

static TestHost& Host() {
  TestHost* host = TestHost::Current();
  if (host == nullptr) {
    std::fprintf(stderr, "a host function was called with no TestHost active\n");
    std::abort();
  }
  return *host;
}

__attribute__((visibility("default"))) void scriptRegister(tamberlo::HostModule module,
                                                           tamberlo::ScriptEntry entry) {
  Host().DoScriptRegister(module, entry);
}
__attribute__((visibility("default"))) void scriptUnregister(tamberlo::HostModule module) {
  Host().DoScriptUnregister(module);
}
__attribute__((visibility("default"))) void scriptWait(uint32_t ms) {
  Host().DoScriptWait(ms);
}
__attribute__((visibility("default"))) void keyboardHandlerRegister(
    tamberlo::KeyboardHandler handler) {
  Host().DoKeyboardRegister(handler);
}
__attribute__((visibility("default"))) void keyboardHandlerUnregister(
    tamberlo::KeyboardHandler handler) {
  Host().DoKeyboardUnregister(handler);
}
__attribute__((visibility("default"))) void nativeInit(uint64_t hash) {
  Host().DoNativeInit(hash);
}
__attribute__((visibility("default"))) void nativePush64(uint64_t value) {
  Host().DoNativePush(value);
}
__attribute__((visibility("default"))) uint64_t* nativeCall() {
  return Host().DoNativeCall();
}

}  // extern "C"
