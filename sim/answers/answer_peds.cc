// Peds and other entities: their model and tests, where they stand and face,
// and the host's helpers on positions, random draws and names.
#include <cmath>

#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {
namespace {

// Radians per degree, a double so that the angle, sine and cosine are worked out in double and
// narrowed to float once, at the end.
constexpr double kRadians = 0.017453292519943295;

}  // namespace

void PedModelOf(Answering& a, NativeCall& call) {
  if (const Ped* ped = a.state.FindPed(call.IntArg(0))) {
    // A model with its top bit set turns negative here, but ReturnInt stores the same 32 bits
    // under a zero high half.
    call.ReturnInt(static_cast<int32_t>(ped->model));
  } else {
    // No result is written for an unknown handle, so the slots keep what they held before the
    // call.
    a.record.NoEntity();
  }
}

void IsHorseModel(Answering& a, NativeCall& call) {
  call.ReturnBool(a.state.streaming.IsHorseModel(call.UIntArg(0)));
}

void IsWildAnimal(Answering& a, NativeCall& call) {
  const Ped* ped = a.state.FindPed(call.IntArg(0));
  if (ped == nullptr) {
    a.record.NoEntity();
    return;
  }
  // Only the wild horse's test is noted in the record, though both kinds answer true.
  if (ped->kind == PedKind::kWildHorse) a.record.WildHorseTested(ped->handle);
  call.ReturnBool(ped->kind == PedKind::kWildHorse || ped->kind == PedKind::kAnimal);
}

void EntityPosition(Answering& a, NativeCall& call) {
  int32_t entity = call.IntArg(0);
  if (const Ped* ped = a.state.FindPed(entity)) {
    call.ReturnVector(ped->position);
  } else if (const WorldObject* object = a.state.FindObject(entity)) {
    call.ReturnVector(object->position);
  } else {
    a.record.NoEntity();
  }
}

// Only peds are looked up, so an object's handle counts as no entity here, unlike in
// EntityPosition.
void EntityForward(Answering& a, NativeCall& call) {
  const Ped* ped = a.state.FindPed(call.IntArg(0));
  if (ped == nullptr) {
    a.record.NoEntity();
    return;
  }
  // A fixed facing is returned as stored and the heading is ignored; it may then have a height
  // part, which the computed one lacks.
  if (ped->facesFixed) {
    call.ReturnVector(ped->facing);
    return;
  }
  // Heading 0 gives (0, 1, 0) and heading 90 gives about (-1, 0, 0): degrees grow counterclockwise
  // from the y axis.
  double h = ped->heading * kRadians;
  call.ReturnVector({static_cast<float>(-std::sin(h)), static_cast<float>(std::cos(h)), 0.0f});
}

void EntityRotation(Answering& a, NativeCall& call) {
  if (const Ped* ped = a.state.FindPed(call.IntArg(0))) {
    // A ped turns only about the vertical axis, so its heading is the whole rotation; an object
    // keeps three angles.
    call.ReturnVector({0.0f, 0.0f, ped->heading});
  } else if (const WorldObject* object = a.state.FindObject(call.IntArg(0))) {
    call.ReturnVector(object->rotation);
  } else {
    a.record.NoEntity();
  }
}

void EntityHeading(Answering& a, NativeCall& call) {
  if (const Ped* ped = a.state.FindPed(call.IntArg(0))) {
    call.ReturnFloat(ped->heading);
  } else if (const WorldObject* object = a.state.FindObject(call.IntArg(0))) {
    call.ReturnFloat(object->heading);
  } else {
    a.record.NoEntity();
  }
}

namespace {

// Notes the missing entity itself, so callers only have to return on false.
bool Exists(Answering& a, int32_t entity) {
  if (a.state.FindPed(entity) != nullptr || a.state.FindObject(entity) != nullptr) return true;
  a.record.NoEntity();
  return false;
}

}  // namespace

void SetEntityRotation(Answering& a, NativeCall& call) {
  if (!Exists(a, call.IntArg(0))) return;
  a.state.SetRotation(call.IntArg(0), {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)});
}

void SetEntityCoords(Answering& a, NativeCall& call) {
  if (!Exists(a, call.IntArg(0))) return;
  a.state.Place(call.IntArg(0), {call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)});
}

// (x1, y1, z1, x2, y2, z2, useZ)
void Distance(Answering&, NativeCall& call) {
  double dx = static_cast<double>(call.FloatArg(0)) - call.FloatArg(3);
  double dy = static_cast<double>(call.FloatArg(1)) - call.FloatArg(4);
  // Without useZ the height is left out: from (0, 0, 0) to (3, 4, 12) gives 5, with it 13.
  double dz = call.BoolArg(6) ? static_cast<double>(call.FloatArg(2)) - call.FloatArg(5) : 0.0;
  call.ReturnFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
}

void RandomInt(Answering& a, NativeCall& call) {
  call.ReturnInt(a.state.DrawInt(call.IntArg(0), call.IntArg(1)));
}

void RandomFloat(Answering& a, NativeCall& call) {
  call.ReturnFloat(a.state.DrawFloat(call.FloatArg(0), call.FloatArg(1)));
}

void NameHash(Answering& a, NativeCall& call) {
  // Null text writes no result, and HashName is not called.
  if (const char* text = call.TextArg(0)) {
    call.ReturnInt(static_cast<int32_t>(a.state.texts.HashName(text)));
  }
}

void EntityNumber(Answering& a, NativeCall& call) {
  call.ReturnInt(a.state.EntityNumber(call.IntArg(0)));
}

}  // namespace tamberlo::sim::answers
