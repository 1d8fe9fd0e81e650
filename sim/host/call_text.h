// Recorded host events as short texts, so a test can hold what the plugin did
// against a table it can read: "wait 500", or
// "0xE143FA2249364369(-315.075, 730.922, 119.411, 10, 0xA43D9FE4, 0, 0, 0)".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host/test_host.h"

namespace tamberlo::sim {

// For each native, one letter per argument saying how to read its slot:
//   i  signed 32-bit integer        u  unsigned 32-bit, as 0x%08X
//   f  float, the shortest text that reads back as the same float
//   b  bool, as 0 or 1              t  text pointer, the text itself
//   p  pointer, as "&"              x  the whole slot, as 0x%016X
// Arguments beyond the letters given are read as x.
using ArgKinds = std::map<NativeHash, std::string>;

// A float as the 'f' letter writes it.
std::string FloatText(float value);

std::string EventText(const HostEvent& event, const ArgKinds& kinds);
// Every event in order; register and keyboard events as their kind's name.
std::vector<std::string> EventTexts(const std::vector<HostEvent>& events, const ArgKinds& kinds);

}  // namespace tamberlo::sim
