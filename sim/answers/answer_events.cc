// The player's ped, the frame's length and event queue 0.
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {

void PlayerPed(Answering& a, NativeCall& call) {
  a.record.PlayerAsked();
  call.ReturnInt(a.state.PlayerPed());
}

void FrameTime(Answering& a, NativeCall& call) {
  call.ReturnFloat(a.state.FrameValue());
}

// Only queue 0 has events.
void EventCount(Answering& a, NativeCall& call) {
  // The count given, zero for another queue included, is also recorded.
  int32_t count = call.IntArg(0) == 0 ? a.state.events.Count() : 0;
  a.record.EventCountGiven(count);
  call.ReturnInt(count);
}

void EventType(Answering& a, NativeCall& call) {
  // Recorded before the lookup, so a request for an index that holds no event is noted too.
  if (call.IntArg(0) == 0) a.record.EventAsked(call.IntArg(1));
  QueuedEvent* event = call.IntArg(0) == 0 ? a.state.events.At(call.IntArg(1)) : nullptr;
  if (event == nullptr) return;
  // The flag on the event makes the statistics count it once, however often its type is asked for.
  if (!event->examined) {
    event->examined = true;
    PluginStats& stats = a.record.MutableStats();
    ++stats.eventsExamined;
    const Ped* ped = a.state.FindPed(event->ped);
    // The ped may no longer be found, so it is tested for null before its kind is read.
    if (GameState::IsPedCreated(*event) && ped != nullptr && ped->kind == PedKind::kWildHorse) {
      ++stats.wildHorsesExamined;
      a.state.MarkExamined(*ped);
    }
  }
  call.ReturnInt(static_cast<int32_t>(event->type));
}

// (queue, index, slots*, slot count): the event's ped in its first slot.
void EventData(Answering& a, NativeCall& call) {
  const QueuedEvent* event = call.IntArg(0) == 0 ? a.state.events.At(call.IntArg(1)) : nullptr;
  auto* slots = call.PtrArg<uint64_t>(2);
  if (event == nullptr || slots == nullptr) {
    call.ReturnBool(false);
    return;
  }
  // The cast through uint32_t leaves the upper half of the 64-bit slot zero, even for a negative
  // handle. An event without data, or a slot count below 1, leaves the slots untouched and still
  // answers true.
  if (event->hasData && call.IntArg(3) >= 1) slots[0] = static_cast<uint32_t>(event->ped);
  call.ReturnBool(true);
}

}  // namespace tamberlo::sim::answers
