// AttachWorld: puts a world on a host, which from then on answers through the
// world every native the world knows and steps the world at the start of each
// of its ticks. The world must outlive the host's ticks and calls.
// HostedWorld: a world attached to its host from the start (by default a
// scripted one, for tests).
#pragma once

#include "sim/host/test_host.h"
#include "sim/world/world.h"

namespace tamberlo::sim {

void AttachWorld(TestHost& host, World& world);

class HostedWorld : public World {
 public:
  explicit HostedWorld(TestHost& host, WorldOptions options = WorldOptions::Scripted())
      : World(options) {
    AttachWorld(host, *this);
  }
};

}  // namespace tamberlo::sim
