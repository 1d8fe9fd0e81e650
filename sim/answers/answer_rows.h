// The rows of the natives' table, grouped by what they answer for; each file
// named after a group defines its rows.
#pragma once

#include "sim/answers/native_answers.h"

namespace tamberlo::sim::answers {

// answer_events.cc: the player's ped, frame time, event queue 0.
void PlayerPed(Answering& a, NativeCall& call);
void FrameTime(Answering& a, NativeCall& call);
void EventCount(Answering& a, NativeCall& call);
void EventType(Answering& a, NativeCall& call);
void EventData(Answering& a, NativeCall& call);

// answer_peds.cc: peds and entities, their tests, place and direction.
void PedModelOf(Answering& a, NativeCall& call);
void IsHorseModel(Answering& a, NativeCall& call);
void IsWildAnimal(Answering& a, NativeCall& call);
void EntityPosition(Answering& a, NativeCall& call);
void EntityForward(Answering& a, NativeCall& call);
void EntityRotation(Answering& a, NativeCall& call);
void EntityHeading(Answering& a, NativeCall& call);
void SetEntityRotation(Answering& a, NativeCall& call);
void SetEntityCoords(Answering& a, NativeCall& call);
void Distance(Answering& a, NativeCall& call);
void RandomInt(Answering& a, NativeCall& call);
void RandomFloat(Answering& a, NativeCall& call);
void NameHash(Answering& a, NativeCall& call);
void EntityNumber(Answering& a, NativeCall& call);

// answer_horses.cc: making a horse and what the plugin does with it.
void RequestModel(Answering& a, NativeCall& call);
void ModelLoaded(Answering& a, NativeCall& call);
void CreatePed(Answering& a, NativeCall& call);
void PedSetup(Answering& a, NativeCall& call);
void ReleasePed(Answering& a, NativeCall& call);
void AddBlip(Answering& a, NativeCall& call);
void SetBlipName(Answering& a, NativeCall& call);

// answer_screen.cc: text values, drawn text, notifications and notices.
void TextValue(Answering& a, NativeCall& call);
void DrawText(Answering& a, NativeCall& call);
void NotificationText(Answering& a, NativeCall& call);
void NotificationPost(Answering& a, NativeCall& call);
void TextNotice(Answering& a, NativeCall& call);
void IconNotice(Answering& a, NativeCall& call);
void DictionaryLoaded(Answering& a, NativeCall& call);
void RequestDictionary(Answering& a, NativeCall& call);

// answer_objects.cc: object searches, animations, scenario points.
void FindObject(Answering& a, NativeCall& call);
void PlayEntityAnim(Answering& a, NativeCall& call);
void StopEntityAnim(Answering& a, NativeCall& call);
void CreatePointOnObject(Answering& a, NativeCall& call);
void CreatePointAt(Answering& a, NativeCall& call);
void Point(Answering& a, NativeCall& call);

// answer_tasks.cc: task sequences, animation dictionaries.
void OpenSequence(Answering& a, NativeCall& call);
void Task(Answering& a, NativeCall& call);
void CloseSequence(Answering& a, NativeCall& call);
void PerformSequence(Answering& a, NativeCall& call);
void SequenceProgress(Answering& a, NativeCall& call);
void AnimDictionary(Answering& a, NativeCall& call);

// answer_player.cc: the player's id, weapon and aim.
void PlayerId(Answering& a, NativeCall& call);
void CurrentWeapon(Answering& a, NativeCall& call);
void Aim(Answering& a, NativeCall& call);

// Natives the game carries out with nothing to keep.
inline void Nothing(Answering&, NativeCall&) {}

}  // namespace tamberlo::sim::answers
