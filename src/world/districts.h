// The districts of the game map: display name by area hash. The names are
// program constants, referenced and never copied.
#pragma once

#include "world/area_hash.h"

namespace tamberlo {

using DistrictTable = AreaMap<const char*>;

// Inserts every district into `table`, first row first; a key already present
// keeps its entry.
void FillDistricts(DistrictTable& table);

}  // namespace tamberlo
