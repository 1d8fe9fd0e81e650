// EditDistance: how far one name is from another, for telling a typo of a
// known name from a name of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace tamberlo::check {

// The number of single-byte edits (insert, remove, replace, swap of two
// neighbours) that turn `a` into `b` (optimal string alignment).
size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace tamberlo::check
