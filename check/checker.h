// RunChecker: the settings checker as a command:
// `[--game-dir FOLDER | FOLDER | FILE]`, or `--version`, or `--help` (`-h`,
// `/?`). With no argument the current folder is the game folder; a folder
// given alone is checked as the game folder. Prints the report and returns
// the exit status: 0 all good, 1 warnings, 2 errors, kUsageRefused for a
// command line it refuses (named on `err`). The arguments are UTF-8 text,
// whatever the system's code page. Writes nothing but its output; the
// current folder is the same after as before.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tamberlo::check {

// The exit status of a refused command line, apart from the report's 0, 1
// and 2 (the usual status of a usage error, EX_USAGE).
inline constexpr int kUsageRefused = 64;

int RunChecker(const std::string& program, const std::vector<std::string>& arguments,
               std::ostream& out, std::ostream& err);

}  // namespace tamberlo::check
