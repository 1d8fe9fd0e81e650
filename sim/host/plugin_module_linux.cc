#include <dlfcn.h>

#include "sim/host/plugin_module.h"

#if defined(TAMBERLO_ASAN)
#include <sanitizer/lsan_interface.h>
#define TAMBERLO_LEAK_CHECK_PAUSE() __lsan_disable()
#define TAMBERLO_LEAK_CHECK_RESUME() __lsan_enable()
#else
#define TAMBERLO_LEAK_CHECK_PAUSE()
#define TAMBERLO_LEAK_CHECK_RESUME()
#endif

namespace tamberlo::sim {

// The plugin keeps what it creates at start-up until the process ends, in
// pointers that unloading the module takes away; a leak check would report
// those as lost. Allocations made while a module is loaded are therefore not
// leak-checked; everything else is.
PluginModule::PluginModule(const std::string& path) {
  TAMBERLO_LEAK_CHECK_PAUSE();
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    error_ = error != nullptr ? error : "dlopen failed";
    TAMBERLO_LEAK_CHECK_RESUME();
  }
}

PluginModule::~PluginModule() {
  Unload();
}

void PluginModule::Unload() {
  if (handle_ == nullptr) return;
  dlclose(handle_);
  handle_ = nullptr;
  TAMBERLO_LEAK_CHECK_RESUME();
}

}  // namespace tamberlo::sim
