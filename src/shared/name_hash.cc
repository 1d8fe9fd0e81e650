/*
 * Leaves the hashing to the host; nothing is computed or cached here.
 */
#include "shared/name_hash.h"

#include "host/native.h"
#include "host/natives.h"

namespace tamberlo {

uint32_t NameHash(const char* text) {
  return Invoke<uint32_t>(natives::kNameHash, text);
}

}  // namespace tamberlo
