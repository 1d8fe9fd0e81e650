// RunChecker: the settings checker as a command: `[--game-dir DIR | FILE]`.
// With no argument the current folder is the game folder. Prints the report
// and returns the exit status: 0 all good, 1 warnings, 2 errors (or a wrong
// command line). Writes nothing but its output.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tamberlo::check {

int RunChecker(const std::string& program, const std::vector<std::string>& arguments,
               std::ostream& out, std::ostream& err);

}  // namespace tamberlo::check
