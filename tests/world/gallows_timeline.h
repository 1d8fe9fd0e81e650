// How the gallows tests write the natives that the gallows, its animations
// and the position helpers call, as a timeline of texts (see
// sim/host/call_text.h).
#pragma once

#include <string>
#include <vector>

#include "sim/host/call_text.h"
#include "tests/native_hashes.h"

namespace tamberlo::gallows_test {

using namespace test_natives;  // NOLINT: the gallows tests name these natives throughout

inline const sim::ArgKinds kArgKinds = {
    {kFindObject, "ffffuiii"},        {kEntityHeading, "i"},
    {kEntityRotation, "ii"},          {kOpenSequence, "p"},
    {kTaskGoTo, "iffffiffi"},         {kTaskTurn, "ifi"},
    {kTaskPlayAnim, "ittffiifiiiii"}, {kCloseSequence, "i"},
    {kPerformSequence, "ii"},         {kSequenceProgress, "i"},
    {kAnimDictExists, "t"},           {kAnimDictLoaded, "t"},
    {kRequestAnimDict, "t"},          {kPlayEntityAnim, "ittfbbifu"},
    {kStopEntityAnim, "ittf"},        {kSetRotation, "ifffii"},
    {kSetCoords, "ifffiiii"},
};

inline std::vector<std::string> Timeline(const sim::TestHost& host) {
  return sim::EventTexts(host.Events(), kArgKinds);
}

}  // namespace tamberlo::gallows_test
