// PluginCodeRunning: whether the code running now is the plugin's own: its
// script on the script fiber, outside the host's answer to a native. A count
// of the plugin's heap blocks tells the plugin's allocations by it.
#pragma once

namespace tamberlo::sim {

bool PluginCodeRunning();

}  // namespace tamberlo::sim
