#include <dlfcn.h>

#include <utility>

#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"

#if defined(TAMBERLO_ASAN)
#include <sanitizer/lsan_interface.h>
#define TAMBERLO_LEAK_CHECK_PAUSE() __lsan_disable()
#define TAMBERLO_LEAK_CHECK_RESUME() __lsan_enable()
#else
#define TAMBERLO_LEAK_CHECK_PAUSE()
#define TAMBERLO_LEAK_CHECK_RESUME()
#endif

namespace tamberlo::sim {
namespace {

// The module loaded ahead, until a PluginModule takes it.
struct Preloaded {
  std::string path;
  void* handle = nullptr;
};
Preloaded preloaded;

}  // namespace

void PluginModule::Preload(const std::string& path) {
  if (preloaded.handle != nullptr || TestHost::Current() != nullptr) return;
  TAMBERLO_LEAK_CHECK_PAUSE();
  TestHost::HoldRegistrations(true);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  TestHost::HoldRegistrations(false);
  TAMBERLO_LEAK_CHECK_RESUME();
  if (handle != nullptr) preloaded = {path, handle};
}

// The plugin keeps what it creates at start-up until the process ends, in
// pointers that unloading the module takes away; a leak check would report
// those as lost. Allocations made while a module is loaded are therefore not
// leak-checked; everything else is.
PluginModule::PluginModule(const std::string& path) {
  TAMBERLO_LEAK_CHECK_PAUSE();
  TestHost* host = TestHost::Current();
  if (preloaded.handle != nullptr && preloaded.path == path && host != nullptr) {
    handle_ = std::exchange(preloaded.handle, nullptr);
    host->HearHeldRegistrations();
    return;
  }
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
