// PluginLogCapture: while it lives, the plugin's log lines go to memory
// instead of Tamberlo/Log.log, so that running the plugin's code writes no
// file and the report can quote the plugin's own messages (cut when huge).
#pragma once

#include <string>
#include <vector>

namespace tamberlo::check {

class PluginLogCapture {
 public:
  PluginLogCapture();
  ~PluginLogCapture();
  PluginLogCapture(const PluginLogCapture&) = delete;
  PluginLogCapture& operator=(const PluginLogCapture&) = delete;

  // The messages logged since the capture began, made visible and cut.
  const std::vector<std::string>& Messages() const;
};

}  // namespace tamberlo::check
