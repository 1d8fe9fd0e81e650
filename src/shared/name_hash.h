// The host's hash of a name, which the plugin compares with event types and
// uses as a model hash, texture name and weapon.
#pragma once

#include <cstdint>

namespace tamberlo {

// The host's 32-bit hash of a name (`kNameHash`).
uint32_t NameHash(const char* text);

}  // namespace tamberlo
