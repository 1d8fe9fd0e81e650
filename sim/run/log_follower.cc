#include "sim/run/log_follower.h"

#include <utility>

namespace tamberlo::sim {

LogFollower::LogFollower(std::filesystem::path file, uintmax_t from)
    : file_(std::move(file)), read_(from) {}

void LogFollower::Poll() {
  if (open_ == nullptr) {
    open_ = std::fopen(file_.string().c_str(), "rb");
    if (open_ == nullptr) return;
    if (read_ > 0 && std::fseek(open_, static_cast<long>(read_), SEEK_SET) != 0) {
      Close();
      return;
    }
  }
  // The end of the file was reached last time: reading on finds what the
  // program has written since. (The Windows C runtime reads nothing more
  // past an end it has met until the stream is placed again.)
  std::clearerr(open_);
#ifdef _WIN32
  if (std::fseek(open_, static_cast<long>(read_), SEEK_SET) != 0) return;
#endif
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, open_)) > 0;) {
    pending_.append(buffer, got);
    read_ += got;
    if (got < sizeof buffer) break;
  }
}

bool LogFollower::NextLine(std::string& line) {
  size_t end = pending_.find('\n', taken_);
  if (end == std::string::npos) {
    pending_.erase(0, taken_);
    taken_ = 0;
    return false;
  }
  line.assign(pending_, taken_, end - taken_);
  taken_ = end + 1;
  return true;
}

void LogFollower::Close() {
  if (open_ != nullptr) std::fclose(open_);
  open_ = nullptr;
}

}  // namespace tamberlo::sim
