// The library's entry point, shared by the platforms' loaders.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace tamberlo {

inline constexpr uint32_t kProcessDetach = 0;
inline constexpr uint32_t kProcessAttach = 1;

// Attach registers ScriptMain and OnKeyboardMessage with the host for
// `module`; detach unregisters both; every other reason does nothing.
// Always returns 1 (success).
int PluginEntry(HostModule module, uint32_t reason);

}  // namespace tamberlo
