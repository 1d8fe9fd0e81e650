// The stand-in host library: a DLL named ScriptHookRDR2.dll, for tests only,
// that exports the host's decorated names and forwards each call to the test
// host that the runner connects to it. The runner connects before it loads
// the plugin; a call before that ends the process with a message.
#pragma once

#include "host/host.h"

namespace tamberlo::standin {

struct HostFunctions {
  void (*scriptRegister)(HostModule module, ScriptEntry entry);
  void (*scriptUnregister)(HostModule module);
  void (*scriptWait)(uint32_t ms);
  void (*keyboardHandlerRegister)(KeyboardHandler handler);
  void (*keyboardHandlerUnregister)(KeyboardHandler handler);
  void (*nativeInit)(uint64_t hash);
  void (*nativePush64)(uint64_t value);
  uint64_t* (*nativeCall)();
};

// The stand-in's own export, undecorated: void(const HostFunctions*).
inline constexpr const char* kConnectExport = "TamberloStandInConnect";
using ConnectFunction = void (*)(const HostFunctions*);

}  // namespace tamberlo::standin
