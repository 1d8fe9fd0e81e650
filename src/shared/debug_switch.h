// The debug switch: fixed by the build (CMake option TAMBERLO_DEBUG_MODE), off
// in the delivered plugin. Nothing changes it at run time.
#pragma once

namespace tamberlo {

bool IsDebugMode();

}  // namespace tamberlo
