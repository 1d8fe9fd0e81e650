// LogFollower: the lines a program appends to its log, read as the log grows.
// The file is kept open from its first read on, so following it costs one
// read of the file per call and no lookup of its path: the swarm follows the
// plugin's log at every tick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tamberlo::sim {

class LogFollower {
 public:
  // Follows `file` from byte `from` on (what was there before is not read).
  explicit LogFollower(std::filesystem::path file, uintmax_t from = 0);
  ~LogFollower() { Close(); }
  LogFollower(const LogFollower&) = delete;
  LogFollower& operator=(const LogFollower&) = delete;

  // Reads what was added since the last call; the file is opened at the
  // first call that finds it.
  void Poll();
  // The next whole line read (without its '\n'); false when none is whole
  // yet. A line still being written waits for its end.
  bool NextLine(std::string& line);
  // Lets the file go (a later Poll opens it again, where reading stopped).
  void Close();

 private:
  std::filesystem::path file_;
  uintmax_t read_ = 0;  // bytes of the file read
  std::FILE* open_ = nullptr;
  std::string pending_;  // read and not yet taken
  size_t taken_ = 0;     // of pending_
};

}  // namespace tamberlo::sim
