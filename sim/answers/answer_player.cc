// The player's id, the weapon the player holds and what the player aims at.
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim::answers {

void PlayerId(Answering& a, NativeCall& call) {
  call.ReturnInt(a.state.PlayerId());
}

// The weapon the player holds; of any other ped the game says nothing.
void CurrentWeapon(Answering& a, NativeCall& call) {
  bool player = call.IntArg(0) == a.state.PlayerPed();
  auto* weapon = call.PtrArg<uint32_t>(1);
  if (player && weapon != nullptr) *weapon = a.state.PlayerWeapon();
  call.ReturnBool(player);
}

// Both aim queries: true, and the entity written, when the player aims at one.
void Aim(Answering& a, NativeCall& call) {
  auto* entity = call.PtrArg<int32_t>(1);
  bool aiming = call.IntArg(0) == a.state.PlayerId() && a.state.AimedEntity() != 0;
  if (aiming && entity != nullptr) *entity = a.state.AimedEntity();
  call.ReturnBool(aiming);
}

}  // namespace tamberlo::sim::answers
