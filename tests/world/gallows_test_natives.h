// How the gallows tests read the arguments of the natives that the gallows,
// its animations and the position helpers call (see sim/host/call_text.h).
#pragma once

#include "sim/host/call_text.h"

namespace tamberlo::gallows_test {

constexpr NativeHash kObjectNear = 0xE143FA2249364369;
constexpr NativeHash kEntityHeading = 0xC230DD956E2F5507;
constexpr NativeHash kEntityRotation = 0xE09CAF86C32CB48F;
constexpr NativeHash kOpenSequence = 0xE8854A4326B9E12B;
constexpr NativeHash kSequenceProgress = 0x00A9010CFE1E3533;
constexpr NativeHash kAnimDictExists = 0x537F44CB0D7F150D;
constexpr NativeHash kAnimDictLoaded = 0x27FF6FE8009B40CA;
constexpr NativeHash kRequestAnimDict = 0xA862A2AD321F94B4;
constexpr NativeHash kPlayEntityAnim = 0xDC6D22FAB76D4874;
constexpr NativeHash kTaskPlayAnim = 0xEA47FE3719165B94;

inline const sim::ArgKinds kArgKinds = {
    {kObjectNear, "ffffuiii"},
    {kEntityHeading, "i"},
    {kEntityRotation, "ii"},
    {kOpenSequence, "p"},
    {0xD76B57B44F1E6F8B, "iffffiffi"},  // go to the point
    {0x93B93A37987F1F3D, "ifi"},        // turn to the heading
    {kTaskPlayAnim, "ittffiifiiiii"},
    {0x39E72BC99E6360CB, "i"},   // close the sequence
    {0x5ABA3986D90D8A3B, "ii"},  // perform the sequence
    {kSequenceProgress, "i"},
    {kAnimDictExists, "t"},
    {kAnimDictLoaded, "t"},
    {kRequestAnimDict, "t"},
    {kPlayEntityAnim, "ittfbbifu"},
    {0x786591D986DE9159, "ittf"},      // stop an entity animation
    {0x9CC8314DFEDE441E, "ifffii"},    // set the rotation
    {0x06843DA7060A026B, "ifffiiii"},  // place at the point
};

inline std::vector<std::string> Timeline(const sim::TestHost& host) {
  return sim::EventTexts(host.Events(), kArgKinds);
}

}  // namespace tamberlo::gallows_test
