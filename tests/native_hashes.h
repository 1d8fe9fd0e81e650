// The natives the tests name, written out here as literals of their own: a
// hash mistyped in the plugin or in the world does not match these and fails
// the tests.
#pragma once

#include "host/native.h"

namespace tamberlo::test_natives {

// clang-format off
constexpr NativeHash kPlayerPed        = 0x096275889B8E0EE0;  // () -> ped
constexpr NativeHash kFrameTime        = 0x5E72022914CE3C38;  // () -> float seconds
constexpr NativeHash kEventCount       = 0x5CE8DE5909565748;  // (queue) -> count
constexpr NativeHash kEventType        = 0xA85E614430EFF816;  // (queue, index) -> type hash
constexpr NativeHash kEventData        = 0x57EC5FA4D4D6AFCA;  // (queue, index, slots*, slot count) -> bool
constexpr NativeHash kPedModelOf       = 0xDA76A9F39210D365;  // (ped) -> model hash
constexpr NativeHash kIsHorseModel     = 0x772A1969F649E902;  // (model hash) -> bool
constexpr NativeHash kIsWildAnimal     = 0x3B005FF0538ED2A9;  // (ped) -> bool
constexpr NativeHash kEntityPosition   = 0xA86D5F069399F44D;  // (entity, alive, real) -> Vector3
constexpr NativeHash kEntityForward    = 0x2412D9C05BB09B97;  // (entity) -> Vector3
constexpr NativeHash kEntityRotation   = 0xE09CAF86C32CB48F;  // (entity, order) -> Vector3 degrees
constexpr NativeHash kDistance         = 0x0BE7F4E3CDBAFB28;  // (x1, y1, z1, x2, y2, z2, useZ) -> float
constexpr NativeHash kRandomInt        = 0xD53343AA4FB7DD28;  // (low, high) -> [low, high)
constexpr NativeHash kRandomFloat      = 0xE29F927A961F8AAA;  // (low, high) -> [low, high)
constexpr NativeHash kNameHash         = 0xFD340785ADF8CFB7;  // (text) -> hash
constexpr NativeHash kRequestModel     = 0xFA28FE3A6246FC30;  // (model hash, 0)
constexpr NativeHash kModelLoaded      = 0x1283B8B89DD5D1B6;  // (model hash) -> bool
constexpr NativeHash kCreatePed        = 0xD49F9B0955C367DE;  // (model, x, y, z, heading, 0, 0, 0, 0) -> ped
constexpr NativeHash kPedConfigFlag    = 0x1913FE4CBF41C463;  // (ped, flag, value)
constexpr NativeHash kPedOutfit        = 0x283978A15512B2FE;  // (ped, 1)
constexpr NativeHash kPedKeepTasks     = 0xAEB97D84CDF3C00B;  // (ped, 1)
constexpr NativeHash kReleasePed       = 0x4971D2F8162B9674;  // (ped*)
constexpr NativeHash kAddBlip          = 0x23F74C2FDA6E7C61;  // (blip type, entity) -> blip
constexpr NativeHash kSetBlipName      = 0x9CB1A1623062F402;  // (blip, text value)
constexpr NativeHash kTextValue        = 0xFA925AC00EB830B9;  // (kind, "LITERAL_STRING"|"COLOR_STRING", ...) -> text value
constexpr NativeHash kDrawText         = 0x16794E044C9EFB58;  // (text value, x, y)
constexpr NativeHash kNotificationText = 0xFA233F8FE190514C;  // (text value)
constexpr NativeHash kNotificationMid  = 0xE9990552DEC71600;  // ()
constexpr NativeHash kNotificationPost = 0xDFF0D417277B41F8;  // ()
constexpr NativeHash kFindObject       = 0xE143FA2249364369;  // (x, y, z, radius, model, 0, 0, 0) -> object
constexpr NativeHash kPlayerId         = 0x217E9DC48139933D;  // () -> player
constexpr NativeHash kPlayerAimsAt     = 0xAE663DDD99C8A670;  // (player, entity*) -> bool
constexpr NativeHash kPlayerTargets    = 0xA6817C110B830EAD;  // (player, entity*) -> bool
constexpr NativeHash kCurrentWeapon    = 0x3A87E44BB9A01D54;  // (ped, weapon*, 0, 0, 0) -> bool
constexpr NativeHash kEntityNumber     = 0xF103823FFE72BB49;  // (entity) -> int
// clang-format on

}  // namespace tamberlo::test_natives
