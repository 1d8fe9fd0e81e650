// The library's entry point on Windows: process attach and detach reach
// PluginEntry with the module's own handle.
#include <windows.h>

#include "core/plugin_entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  tamberlo::PluginEntry(module, reason);
  return TRUE;
}
