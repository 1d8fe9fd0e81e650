// Making a horse: its model asked for and loaded, the ped created and set up,
// released, and marked with a named blip.
#include <utility>

#include "host/natives.h"
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {

// A new request gives up the attempt still open: the plugin abandoned it, or
// its model never existed.
void RequestModel(Answering& a, NativeCall& call) {
  uint32_t model = call.UIntArg(0);
  if (const auto& open = a.record.OpenAttempt()) {
    a.record.CloseAttempt(a.state.NameOf(open->model),
                          a.state.streaming.KnownModel(open->model) ? FailureReason::kAbandoned
                                                                    : FailureReason::kUnknownModel,
                          a.state.Tick());
  }
  a.record.StartAttempt(model);
  a.state.streaming.RequestModel(model, a.state.Tick(), a.state.Random());
}

void ModelLoaded(Answering& a, NativeCall& call) {
  call.ReturnBool(a.state.ModelLoaded(call.UIntArg(0)));
}

// (model, x, y, z, heading, ...): nothing unless the model has loaded.
void CreatePed(Answering& a, NativeCall& call) {
  uint32_t model = call.UIntArg(0);
  const auto& open = a.record.OpenAttempt();
  bool attempted = open && open->model == model;
  if (!a.state.ModelLoaded(model)) {
    if (attempted) {
      a.record.CloseAttempt(a.state.NameOf(model), FailureReason::kNotLoaded, a.state.Tick());
    } else {
      a.record.Failed(a.state.NameOf(model), FailureReason::kNotLoaded, a.state.Tick());
    }
    return;
  }
  Vector3 position{call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)};
  int32_t handle = a.state.AddPed(PedKind::kScripted, model, position);
  a.state.peds.Find(handle)->heading = call.FloatArg(4);
  ExtraHorse extra;
  extra.ped = handle;
  extra.model = a.state.NameOf(model);
  extra.modelHash = model;
  extra.position = position;
  extra.tick = a.state.Tick();
  extra.cause = attempted ? open->cause : a.record.LastWildHorseTested();
  if (const Ped* cause = a.state.FindPed(extra.cause)) {
    extra.causePosition = cause->position;
  } else {
    extra.cause = 0;
  }
  a.record.HorseCreated(std::move(extra));
  call.ReturnInt(handle);
}

// Config flag 130, the outfit and keeping tasks.
void PedSetup(Answering& a, NativeCall& call) {
  Ped* ped = a.state.peds.Find(call.IntArg(0));
  if (ped == nullptr) {
    a.record.NoEntity();
    return;
  }
  if (call.hash == natives::kPedConfigFlag && call.IntArg(1) == 130)
    ped->configFlag130 = call.BoolArg(2);
  if (call.hash == natives::kPedOutfit) ped->outfit = true;
  if (call.hash == natives::kPedKeepTasks) ped->keepTasks = call.BoolArg(1);
}

void ReleasePed(Answering& a, NativeCall& call) {
  const auto* handle = call.PtrArg<const int32_t>(0);
  if (handle != nullptr) a.record.Released(*handle);
  Ped* ped = handle != nullptr ? a.state.peds.Find(*handle) : nullptr;
  if (ped == nullptr) {
    a.record.NoEntity();
    return;
  }
  ped->released = true;
}

// (blip type, entity) -> blip
void AddBlip(Answering& a, NativeCall& call) {
  int32_t entity = call.IntArg(1);
  if (a.state.FindPed(entity) == nullptr) a.record.NoEntity();
  call.ReturnInt(a.record.AddBlip(entity, call.UIntArg(0)));
}

void SetBlipName(Answering& a, NativeCall& call) {
  if (Blip* blip = a.record.FindBlip(call.IntArg(0))) {
    blip->name = a.state.WrappedText(call.Arg(1));
  } else {
    a.record.NoEntity();
  }
}

}  // namespace tamberlo::sim::answers
