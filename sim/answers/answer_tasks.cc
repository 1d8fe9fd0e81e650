// Peds' tasks and task sequences, and the animation dictionaries they play from.
#include <utility>

#include "host/natives.h"
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {

void OpenSequence(Answering& a, NativeCall& call) {
  int32_t id = a.state.tasks.OpenSequence();
  if (auto* out = call.PtrArg<int32_t>(0)) *out = id;
}

// A task for ped 0 goes into the open sequence; for a ped, the ped starts it
// at once in place of what it was doing.
void Task(Answering& a, NativeCall& call) {
  PedTask task;
  if (call.hash == natives::kTaskGoToPoint) {
    task.kind = PedTask::Kind::kGoTo;
    task.target = {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)};
    task.speed = call.FloatArg(4);
    task.heading = call.FloatArg(6);
  } else if (call.hash == natives::kTaskTurnToHeading) {
    task.heading = call.FloatArg(1);
  } else {
    task.kind = PedTask::Kind::kAnimation;
    if (const char* animation = call.TextArg(2)) task.animation = animation;
  }
  int32_t ped = call.IntArg(0);
  if (ped == 0) {
    a.state.tasks.AddToSequence(std::move(task));
  } else if (a.state.FindPed(ped) == nullptr) {
    a.record.NoEntity();
  } else {
    a.state.tasks.Start(ped, std::move(task));
  }
}

void CloseSequence(Answering& a, NativeCall& call) {
  a.state.tasks.CloseSequence(call.IntArg(0));
}

void PerformSequence(Answering& a, NativeCall& call) {
  int32_t ped = call.IntArg(0);
  if (a.state.FindPed(ped) == nullptr || !a.state.tasks.Perform(ped, call.IntArg(1))) {
    a.record.NoEntity();
  }
}

void SequenceProgress(Answering& a, NativeCall& call) {
  if (a.state.FindPed(call.IntArg(0)) == nullptr) a.record.NoEntity();
  call.ReturnInt(a.state.SequenceProgress(call.IntArg(0)));
}

// Whether a dictionary exists, whether it is loaded, and asking for it.
void AnimDictionary(Answering& a, NativeCall& call) {
  const char* name = call.TextArg(0);
  const Streaming& streaming = a.state.streaming;
  if (call.hash == natives::kAnimDictExists) {
    call.ReturnBool(name != nullptr && streaming.AnimDictionaryExists(name));
  } else if (call.hash == natives::kAnimDictLoaded) {
    call.ReturnBool(name != nullptr && a.state.AnimDictionaryLoaded(name));
  } else if (name != nullptr) {
    a.state.streaming.RequestAnimDictionary(name, a.state.Tick());
  }
}

}  // namespace tamberlo::sim::answers
