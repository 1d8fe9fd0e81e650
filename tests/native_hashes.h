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
constexpr NativeHash kEntityHeading    = 0xC230DD956E2F5507;  // (entity) -> float degrees
constexpr NativeHash kSetRotation      = 0x9CC8314DFEDE441E;  // (entity, x, y, z, order, 1)
constexpr NativeHash kSetCoords        = 0x06843DA7060A026B;  // (entity, x, y, z, 1, 1, 1, 1)
constexpr NativeHash kOpenSequence     = 0xE8854A4326B9E12B;  // (sequence*)
constexpr NativeHash kTaskGoTo         = 0xD76B57B44F1E6F8B;  // (0, x, y, z, speed, time, heading, 0, 0)
constexpr NativeHash kTaskTurn         = 0x93B93A37987F1F3D;  // (0, heading, time)
constexpr NativeHash kCloseSequence    = 0x39E72BC99E6360CB;  // (sequence)
constexpr NativeHash kPerformSequence  = 0x5ABA3986D90D8A3B;  // (ped, sequence)
constexpr NativeHash kSequenceProgress = 0x00A9010CFE1E3533;  // (ped) -> int, -1 when none
constexpr NativeHash kAnimDictExists   = 0x537F44CB0D7F150D;  // (dictionary) -> bool
constexpr NativeHash kAnimDictLoaded   = 0x27FF6FE8009B40CA;  // (dictionary) -> bool
constexpr NativeHash kRequestAnimDict  = 0xA862A2AD321F94B4;  // (dictionary)
constexpr NativeHash kPlayEntityAnim   = 0xDC6D22FAB76D4874;  // (entity, anim, dictionary, f, b, b, 1, f, int)
constexpr NativeHash kStopEntityAnim   = 0x786591D986DE9159;  // (entity, anim, dictionary, 0)
constexpr NativeHash kTaskPlayAnim     = 0xEA47FE3719165B94;  // (ped, dictionary, anim, f, f, int, int, 0, 0, 0, 0, 0, 0)
constexpr NativeHash kTextColour      = 0x16FA5CE47F184F1E;  // (red, green, blue, alpha)
constexpr NativeHash kTextScale       = 0xA1253A3C870B6843;  // (x scale, y scale)
constexpr NativeHash kTextCentred     = 0xBE5261939FBECB8C;  // (centred)
constexpr NativeHash kShowTextNoticeA = 0x049D5C615BD38BAD;  // (timing*, content*, 1)
constexpr NativeHash kShowTextNoticeB = 0xB2920B9760F0F36B;  // (timing*, content*, 1)
constexpr NativeHash kShowIconNotice  = 0x26E87218390E6729;  // (timing*, content*, 1, 1)
constexpr NativeHash kDictionaryLoaded  = 0x54D6900929CCF162;  // (texture dictionary) -> bool
constexpr NativeHash kRequestDictionary = 0xC1BA29DF5631B0F8;  // (texture dictionary, 0)
constexpr NativeHash kCreatePointOnObject = 0x794AB1379A74064D;  // (object, scenario, x, y, z offset, heading, 0, -1, 1) -> point
constexpr NativeHash kCreatePointAt     = 0x94B745CE41DB58A1;  // (scenario, x, y, z, heading, type, -1, 1) -> point
constexpr NativeHash kSetPointPosition  = 0x2056AB38DF06825C;  // (point, x, y, z, 1)
constexpr NativeHash kSetPointHeading   = 0xD3A0DA8F91612C6E;  // (point, heading, 1)
constexpr NativeHash kPointExists       = 0x841475AC96E794D1;  // (point) -> bool in the low 32 bits
constexpr NativeHash kRemovePoint       = 0x81948DFE4F5A0283;  // (point)
constexpr NativeHash kSetPedFlag        = 0xA5C38736C426FCB8;  // (ped, 1)
// clang-format on

}  // namespace tamberlo::test_natives
