// NativeHandlers: the host's table from native hash to handler, an open-
// addressing table with linear probing. Native hashes are already well mixed,
// so a lookup is one or two probes: the host answers every native through it.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/answers/native_call.h"

namespace tamberlo::sim {

class NativeHandlers {
 public:
  NativeHandlers() : slots_(64) {}

  // Sets the handler of `hash`, replacing any earlier one.
  void Set(NativeHash hash, NativeHandler handler) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = Probe(hash);
    if (!slot.used) ++count_;
    slot = {hash, true, std::move(handler)};
  }

  // The handler of `hash`, or nullptr.
  NativeHandler* Find(NativeHash hash) {
    Slot& slot = Probe(hash);
    return slot.used ? &slot.handler : nullptr;
  }

 private:
  struct Slot {
    NativeHash hash = 0;
    bool used = false;
    NativeHandler handler;
  };

  Slot& Probe(NativeHash hash) {
    size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.used || slot.hash == hash) return slot;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old) {
      if (slot.used) Probe(slot.hash) = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace tamberlo::sim
