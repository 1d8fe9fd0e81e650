// EventQueue: event queue 0 of the game. It holds the events of one frame:
// those added for a tick are there while that tick runs and are gone when the
// next one starts. A test may schedule events for a later tick and make the
// game miscount them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace tamberlo::sim {

// One event of queue 0: its type and the ped its one data slot carries
// (none when `hasData` is off: the host leaves the data as it finds it).
struct QueuedEvent {
  uint32_t type = 0;
  int32_t ped = 0;
  bool hasData = true;
  bool examined = false;
};

class EventQueue {
 public:
  void Add(QueuedEvent event) { frame_.push_back(event); }
  void AddAtTick(uint64_t tick, QueuedEvent event) { scheduled_.emplace(tick, event); }
  // The count the game reports for queue 0: the events there plus a faulty
  // surplus (those past the last have type 0 and no data).
  int32_t Count() const { return static_cast<int32_t>(frame_.size()) + surplus; }
  QueuedEvent* At(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= frame_.size()) return nullptr;
    return &frame_[static_cast<size_t>(index)];
  }
  const std::vector<QueuedEvent>& Frame() const { return frame_; }

  // A new frame at `tick`: the last one's events leave the queue (how many of
  // them nobody read is returned) and those scheduled for `tick` come in.
  uint64_t NextFrame(uint64_t tick) {
    uint64_t unread = 0;
    for (const QueuedEvent& event : frame_) unread += event.examined ? 0 : 1;
    frame_.clear();
    if (!scheduled_.empty()) {
      auto [first, last] = scheduled_.equal_range(tick);
      for (auto it = first; it != last; ++it) frame_.push_back(it->second);
      scheduled_.erase(first, last);
    }
    return unread;
  }

  int32_t surplus = 0;

 private:
  std::vector<QueuedEvent> frame_;
  std::multimap<uint64_t, QueuedEvent> scheduled_;
};

}  // namespace tamberlo::sim
