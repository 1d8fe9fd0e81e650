// A distance as the horse log lines write it: "%f", six decimals.
#pragma once

#include <string>

namespace tamberlo {

std::string DistanceText(float distance);

}  // namespace tamberlo
