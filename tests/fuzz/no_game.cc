// The fuzz targets run without a game: what they fuzz never calls a native,
// but the plugin's sources they link (position.cc beside its texts) refer to
// the host's native calls. Reaching one is a fault of the target and stops it.
#include <cstdlib>

#include "host/host.h"

extern "C" {

void nativeInit(uint64_t /*hash*/) {
  std::abort();
}
void nativePush64(uint64_t /*value*/) {
  std::abort();
}
uint64_t* nativeCall() {
  std::abort();
}

}  // extern "C"
