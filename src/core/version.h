// The plugin's version, the project's version that the build passes in
// (TAMBERLO_VERSION): the log's banner, the checker and the simulator name it.
#pragma once

#ifndef TAMBERLO_VERSION
#error "TAMBERLO_VERSION is set by the build"
#endif

namespace tamberlo {

inline constexpr char kVersion[] = TAMBERLO_VERSION;

}  // namespace tamberlo
