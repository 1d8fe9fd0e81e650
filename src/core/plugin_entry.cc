/*
 * Connects the script and the key handler to the host; the handler is unregistered by its function
 * pointer, so both branches must name the same one.
 */
#include "core/plugin_entry.h"

#include "core/script_main.h"
#include "shared/keyboard.h"

namespace tamberlo {

int PluginEntry(HostModule module, uint32_t reason) {
  if (reason == kProcessAttach) {
    scriptRegister(module, ScriptMain);
    keyboardHandlerRegister(OnKeyboardMessage);
  } else if (reason == kProcessDetach) {
    scriptUnregister(module);
    keyboardHandlerUnregister(OnKeyboardMessage);
  }
  return 1;
}

}  // namespace tamberlo
