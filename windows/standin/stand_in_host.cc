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

// The host's functions as src/host/host.h declares them, exported under the
// host's decorated names by the .def that the build makes from the plugin's
// own import definitions.
extern "C" {

void TamberloStandInConnect(const HostFunctions* functions) {
  host = functions;
}

void scriptRegister(tamberlo::HostModule module, tamberlo::ScriptEntry entry) {
  Host().scriptRegister(module, entry);
}
void scriptUnregister(tamberlo::HostModule module) {
  Host().scriptUnregister(module);
}
void scriptWait(uint32_t ms) {
  Host().scriptWait(ms);
}
void keyboardHandlerRegister(tamberlo::KeyboardHandler handler) {
  Host().keyboardHandlerRegister(handler);
}
void keyboardHandlerUnregister(tamberlo::KeyboardHandler handler) {
  Host().keyboardHandlerUnregister(handler);
}
void nativeInit(uint64_t hash) {
  Host().nativeInit(hash);
}
void nativePush64(uint64_t value) {
  Host().nativePush64(value);
}
uint64_t* nativeCall() {
  return Host().nativeCall();
}

}  // extern "C"
