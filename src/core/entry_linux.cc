// The shared module's load and unload entries on Linux: the loader runs them
// as Windows runs DllMain for process attach and detach.
#include "core/plugin_entry.h"

extern "C" void* __dso_handle;  // NOLINT: this module's own handle, from the C runtime

namespace {

__attribute__((constructor)) void OnModuleLoad() {
  tamberlo::PluginEntry(&__dso_handle, tamberlo::kProcessAttach);
}

__attribute__((destructor)) void OnModuleUnload() {
  tamberlo::PluginEntry(&__dso_handle, tamberlo::kProcessDetach);
}

}  // namespace
