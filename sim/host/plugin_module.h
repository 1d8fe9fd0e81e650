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

  // Loads the module at `path` ahead of its use, with no host active, in a
  // process that forks: a child's first PluginModule of that path takes the
  // image as it loaded, and its host hears the registrations the load made.
  // Nothing happens where the module does not load (the PluginModule that
  // follows tells why), or on Windows.
  static void Preload(const std::string& path);

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  void Unload();

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tamberlo::sim
