// Every game native the plugin calls, one row each, grouped by subject.
//
// A row gives the native's name, its hash, its arguments in push order and what
// the plugin relies on of the result; nothing more of a native is relied on.
// Handles (peds, objects, blips, points) are 32-bit, 0 is no entity; a text is a
// pointer to a NUL-terminated string; "bool" is a 32-bit result, true when nonzero.
#pragma once

#include <cstdint>

namespace tamberlo {

using NativeHash = uint64_t;

namespace natives {

// clang-format off
// The player and the clock.
constexpr NativeHash kPlayerPed           = 0x096275889B8E0EE0;  // () -> the player's ped handle
constexpr NativeHash kPlayerId            = 0x217E9DC48139933D;  // () -> the player's id, taken by the two aim queries
constexpr NativeHash kFrameTime           = 0x5E72022914CE3C38;  // () -> float F; the cooldown counts down by 1 / F per tick

// Script event queues.
constexpr NativeHash kEventCount          = 0x5CE8DE5909565748;  // (queue) -> the number of events waiting in the queue
constexpr NativeHash kEventType           = 0xA85E614430EFF816;  // (queue, index) -> the event's type, comparable with NameHash of its name
constexpr NativeHash kEventData           = 0x57EC5FA4D4D6AFCA;  // (queue, index, slots*, slot count) -> ignored; fills the slots, a created ped in the low half of slot 0

// The two tests of a created ped.
constexpr NativeHash kPedModelOf          = 0xDA76A9F39210D365;  // (ped) -> a 32-bit value, passed on unchanged to kIsHorseModel
constexpr NativeHash kIsHorseModel        = 0x772A1969F649E902;  // (that value) -> bool: first test, nonzero to go on
constexpr NativeHash kIsWildAnimal        = 0x3B005FF0538ED2A9;  // (ped) -> bool: second test, nonzero to go on

// Positions, distances, random numbers, names.
constexpr NativeHash kEntityPosition      = 0xA86D5F069399F44D;  // (entity, 1, 0) -> Vector3 position
constexpr NativeHash kEntityForward       = 0x2412D9C05BB09B97;  // (entity) -> Vector3 direction
constexpr NativeHash kEntityRotation      = 0xE09CAF86C32CB48F;  // (entity, order 2) -> Vector3 angles in degrees; y and z are used
constexpr NativeHash kEntityHeading       = 0xC230DD956E2F5507;  // (entity) -> float heading in degrees
constexpr NativeHash kDistance            = 0x0BE7F4E3CDBAFB28;  // (x1, y1, z1, x2, y2, z2, 1) -> float distance between the points
constexpr NativeHash kRandomInt           = 0xD53343AA4FB7DD28;  // (low, high) -> int from low up to, not including, high
constexpr NativeHash kRandomFloat         = 0xE29F927A961F8AAA;  // (0.0f, 1.0f) -> float
constexpr NativeHash kNameHash            = 0xFD340785ADF8CFB7;  // (text) -> the name's 32-bit hash; used as event type, model and scenario hash

// Models and peds.
constexpr NativeHash kRequestModel        = 0xFA28FE3A6246FC30;  // (model hash, 0) -> nothing; asks the host to load the model
constexpr NativeHash kModelLoaded         = 0x1283B8B89DD5D1B6;  // (model hash) -> bool: the model is loaded
constexpr NativeHash kCreatePed           = 0xD49F9B0955C367DE;  // (model hash, x, y, z, 0.0f, 0, 0, 0, 0) -> the new ped's handle
constexpr NativeHash kPedConfigFlag       = 0x1913FE4CBF41C463;  // (ped, 130, 0) -> nothing
constexpr NativeHash kPedOutfit           = 0x283978A15512B2FE;  // (ped, 1) -> nothing
constexpr NativeHash kPedKeepTasks        = 0xAEB97D84CDF3C00B;  // (ped, 1) -> nothing
constexpr NativeHash kReleasePed          = 0x4971D2F8162B9674;  // (ped*) -> nothing; the ped is the game's from then on
constexpr NativeHash kAddBlip             = 0x23F74C2FDA6E7C61;  // (blip type, entity) -> the blip's handle; the type comes first
constexpr NativeHash kSetBlipName         = 0x9CB1A1623062F402;  // (blip, text value) -> nothing

// Texts and the screen.
constexpr NativeHash kTextValue           = 0xFA925AC00EB830B9;  // (10, "LITERAL_STRING", text) or (42, "COLOR_STRING", 0, text value) -> 64-bit text value
constexpr NativeHash kTextColour          = 0x16FA5CE47F184F1E;  // (red, green, blue, alpha) -> nothing; colour of the next drawn text
constexpr NativeHash kTextScale           = 0xA1253A3C870B6843;  // (scale1, scale2) -> nothing; scale of the next drawn text
constexpr NativeHash kTextCentred         = 0xBE5261939FBECB8C;  // (centred) -> nothing; whether the next drawn text is centred
constexpr NativeHash kDrawText            = 0x16794E044C9EFB58;  // (text value, x, y) -> nothing; draws the text for this frame
constexpr NativeHash kNotificationText    = 0xFA233F8FE190514C;  // (text value) -> nothing
constexpr NativeHash kNotificationMid     = 0xE9990552DEC71600;  // () -> nothing
constexpr NativeHash kNotificationPost    = 0xDFF0D417277B41F8;  // () -> nothing; the three calls together show the notification
constexpr NativeHash kShowTextNoticeA     = 0x049D5C615BD38BAD;  // (timing*, content*, 1) -> nothing
constexpr NativeHash kShowTextNoticeB     = 0xB2920B9760F0F36B;  // (timing*, content*, 1) -> nothing
constexpr NativeHash kShowIconNotice      = 0x26E87218390E6729;  // (timing*, content*, 1, 1) -> nothing
constexpr NativeHash kDictionaryLoaded    = 0x54D6900929CCF162;  // (dictionary) -> bool: the texture dictionary is loaded
constexpr NativeHash kRequestDictionary   = 0xC1BA29DF5631B0F8;  // (dictionary, 0) -> nothing; asks for its loading

// Objects and scenario points.
constexpr NativeHash kFindObject          = 0xE143FA2249364369;  // (x, y, z, radius, model hash, 0, 0, 0) -> an object of the model within the radius, or 0
constexpr NativeHash kSetEntityRotation   = 0x9CC8314DFEDE441E;  // (entity, x, y, z degrees, 2, 1) -> nothing
constexpr NativeHash kSetEntityCoords     = 0x06843DA7060A026B;  // (entity, x, y, z, 1, 1, 1, 1) -> nothing; places the entity at the point
constexpr NativeHash kCreatePointOnObject = 0x794AB1379A74064D;  // (object, scenario hash, x, y, z offset, heading, 0, -1, 1) -> point handle
constexpr NativeHash kCreatePointAt       = 0x94B745CE41DB58A1;  // (scenario hash, x, y, z, heading, point type, -1, 1) -> point handle
constexpr NativeHash kSetPointPosition    = 0x2056AB38DF06825C;  // (point, x, y, z, 1) -> nothing
constexpr NativeHash kSetPointHeading     = 0xD3A0DA8F91612C6E;  // (point, heading, 1) -> nothing
constexpr NativeHash kPointExists         = 0x841475AC96E794D1;  // (point) -> bool in the low 32 bits: the point exists
constexpr NativeHash kRemovePoint         = 0x81948DFE4F5A0283;  // (point) -> nothing

// Task sequences (a task given to ped 0 goes into the open sequence).
constexpr NativeHash kOpenSequence        = 0xE8854A4326B9E12B;  // (sequence*) -> nothing; writes the new sequence's id
constexpr NativeHash kTaskGoToPoint       = 0xD76B57B44F1E6F8B;  // (0, x, y, z, 1.0f, 5000, heading, 0.0f, 0) -> nothing; appends a walk to the point
constexpr NativeHash kTaskTurnToHeading   = 0x93B93A37987F1F3D;  // (0, heading, 4000) -> nothing; appends a turn to the heading
constexpr NativeHash kCloseSequence       = 0x39E72BC99E6360CB;  // (sequence) -> nothing
constexpr NativeHash kPerformSequence     = 0x5ABA3986D90D8A3B;  // (ped, sequence) -> nothing; the ped starts the sequence
constexpr NativeHash kSequenceProgress    = 0x00A9010CFE1E3533;  // (ped) -> int progress of the ped's sequence, -1 when none runs

// Animations.
constexpr NativeHash kAnimDictExists      = 0x537F44CB0D7F150D;  // (dictionary) -> bool: the dictionary exists
constexpr NativeHash kAnimDictLoaded      = 0x27FF6FE8009B40CA;  // (dictionary) -> bool: the dictionary is loaded
constexpr NativeHash kRequestAnimDict     = 0xA862A2AD321F94B4;  // (dictionary) -> nothing; asks for its loading
constexpr NativeHash kPlayEntityAnim      = 0xDC6D22FAB76D4874;  // (entity, animation, dictionary, float, bool, bool, 1, float, int) -> nothing
constexpr NativeHash kStopEntityAnim      = 0x786591D986DE9159;  // (entity, animation, dictionary, 0.0f) -> nothing
constexpr NativeHash kTaskPlayAnim        = 0xEA47FE3719165B94;  // (ped, dictionary, animation, float, float, int, int, 0.0f, 0, 0, 0, 0, 0) -> nothing; ped 0 appends to the open sequence

// The player's aim and weapon (debug tools).
constexpr NativeHash kSetPedFlag          = 0xA5C38736C426FCB8;  // (ped, 1) -> nothing
constexpr NativeHash kPlayerAimsAt        = 0xAE663DDD99C8A670;  // (player, entity*) -> bool: the player aims at an entity; the entity is not used
constexpr NativeHash kPlayerTargets       = 0xA6817C110B830EAD;  // (player, entity*) -> bool: an entity is targeted, written to entity*
constexpr NativeHash kCurrentWeapon       = 0x3A87E44BB9A01D54;  // (ped, weapon*, 0, 0, 0) -> ignored; the weapon's hash is written to weapon*
constexpr NativeHash kEntityNumber        = 0xF103823FFE72BB49;  // (entity) -> int shown as a number
// clang-format on

}  // namespace natives
}  // namespace tamberlo
