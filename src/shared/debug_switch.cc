/*
 * Turns a required build macro into one constant; any value other than 0 counts as on.
 */
#include "shared/debug_switch.h"

#ifndef TAMBERLO_DEBUG_SWITCH
#error "build this file with TAMBERLO_DEBUG_SWITCH set to 0 or 1"
#endif

namespace tamberlo {
namespace {

const bool debugSwitch = TAMBERLO_DEBUG_SWITCH != 0;

}  // namespace

bool IsDebugMode() {
  return debugSwitch;
}

}  // namespace tamberlo
