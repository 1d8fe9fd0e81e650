// A stand-in for a plugin module whose script stops yielding: it registers
// with the host as the plugin does, and its script never waits. The swarm's
// time limit is tried on it.
#include <chrono>
#include <thread>

#include "host/host.h"

extern "C" void* __dso_handle;  // NOLINT: this module's own handle, from the C runtime

namespace {

void NeverYields() {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

__attribute__((constructor)) void OnModuleLoad() {
  scriptRegister(&__dso_handle, NeverYields);
}

__attribute__((destructor)) void OnModuleUnload() {
  scriptUnregister(&__dso_handle);
}

}  // namespace
