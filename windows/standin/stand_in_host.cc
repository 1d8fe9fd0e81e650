#include "stand_in_host.h"

#include <cstdio>
#include <cstdlib>

namespace {

using tamberlo::standin::HostFunctions;

const HostFunctions* host = nullptr;

const HostFunctions& Host() {
  if (host == nullptr) {
    std::fprintf(stderr, "ScriptHookRDR2 stand-in: called before a test host was connected\n");
    std::abort();
  }
  return *host;
}

}  // namespace

// Exported under the host's decorated names by ScriptHookRDR2.def.
extern "C" {

void TamberloStandInConnect(const HostFunctions* functions) {
  host = functions;
}

void StandInScriptRegister(tamberlo::HostModule module, tamberlo::ScriptEntry entry) {
  Host().scriptRegister(module, entry);
}
void StandInScriptUnregister(tamberlo::HostModule module) {
  Host().scriptUnregister(module);
}
void StandInScriptWait(uint32_t ms) {
  Host().scriptWait(ms);
}
void StandInKeyboardHandlerRegister(tamberlo::KeyboardHandler handler) {
  Host().keyboardHandlerRegister(handler);
}
void StandInKeyboardHandlerUnregister(tamberlo::KeyboardHandler handler) {
  Host().keyboardHandlerUnregister(handler);
}
void StandInNativeInit(uint64_t hash) {
  Host().nativeInit(hash);
}
void StandInNativePush64(uint64_t value) {
  Host().nativePush64(value);
}
uint64_t* StandInNativeCall() {
  return Host().nativeCall();
}

}  // extern "C"
