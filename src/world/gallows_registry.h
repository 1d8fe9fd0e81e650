// GallowsByTown: the gallows of each town that has one, keyed by the town's
// area hash (signed order). Filled once while the library loads and never
// changed; the gallows live until the process ends.
#pragma once

#include <cstdint>
#include <map>

#include "world/gallows.h"

namespace tamberlo {

extern std::map<int32_t, Gallows*> GallowsByTown;

}  // namespace tamberlo
