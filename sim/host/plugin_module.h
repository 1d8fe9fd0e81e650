// PluginModule: loads the plugin's shared module the way the game's host loads
// the DLL. Loading runs the module's load entry (which registers its script
// and keyboard handler with the active TestHost); Unload runs the unload entry.
#pragma once

#include <string>

namespace tamberlo::sim {

class PluginModule {
 public:
  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  void Unload();

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tamberlo::sim
