#include "sim/host/plugin_module.h"

#include <dlfcn.h>

namespace tamberlo::sim {

PluginModule::PluginModule(const std::string& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    error_ = error != nullptr ? error : "dlopen failed";
  }
}

PluginModule::~PluginModule() { Unload(); }

void PluginModule::Unload() {
  if (handle_ == nullptr) return;
  dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace tamberlo::sim
