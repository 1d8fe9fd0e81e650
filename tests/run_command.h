// RunCommand: runs a shell command as a user would, for tests of the tools;
// its standard output and error together, and its exit status.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace tamberlo {

inline std::pair<std::string, int> RunCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  if (pipe == nullptr) return {output, -1};
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  int status = pclose(pipe);
  return {output, WEXITSTATUS(status)};
}

// The arguments of a table row with every "{dir}" replaced by a folder.
inline std::string WithDir(std::string arguments, const std::string& dir) {
  const std::string placeholder = "{dir}";
  for (size_t at = arguments.find(placeholder); at != std::string::npos;
       at = arguments.find(placeholder, at + dir.size())) {
    arguments.replace(at, placeholder.size(), dir);
  }
  return arguments;
}

}  // namespace tamberlo
