// What the tests of tamberlo-sim share: the tool run as a user runs it, and
// the files they give it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/run_command.h"

namespace tamberlo::sim {

// Runs the tool with `arguments`; its output and exit status.
inline std::pair<std::string, int> RunTool(const std::string& arguments) {
  return RunCommand(std::string(TAMBERLO_SIM_PATH) + " " + arguments);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tamberlo::sim
