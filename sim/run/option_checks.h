// Checks of what a user gives tamberlo-sim, made before the run starts: each
// answers an empty text when all is well, else one plain line saying what is
// wrong (the caller puts the option's name in front).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tamberlo::sim {

// A decimal number from `low` to `high`; with `aboveLow`, `low` itself is
// refused, with `belowHigh`, `high` itself. NaN and infinity are no numbers.
std::string CheckDecimal(const std::string& text, double low, double high, bool aboveLow = false,
                         bool belowHigh = false);
// A whole number from 0 to `high`, without a sign.
std::string CheckWhole(const std::string& text, uint64_t high);

// Whether a file can be written at `path`, with the system's reason when it
// cannot. An existing file is left as it is; a new one is not left behind.
std::string CheckWritable(const std::filesystem::path& path);
// Writes the bytes to `path`, replacing what was there; the system's reason
// when that fails.
std::string WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tamberlo::sim
