#include <windows.h>

#include "sim/host/plugin_module.h"

namespace tamberlo::sim {

void PluginModule::Preload(const std::string&) {}

PluginModule::PluginModule(const std::string& path) {
  // The plugin's import of the host library is met by the stand-in host that
  // the runner loaded before, whatever folder the plugin is loaded from.
  handle_ = LoadLibraryA(path.c_str());
  if (handle_ == nullptr)
    error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
}

PluginModule::~PluginModule() {
  Unload();
}

void PluginModule::Unload() {
  if (handle_ == nullptr) return;
  FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
}

}  // namespace tamberlo::sim
