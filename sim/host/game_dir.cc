/*
 * Puts the process into a game folder for the life of an object and gives access to the plugin's
 * files there. The constructors remember the old directory before entering the folder, and Leave
 * goes back to it. The current directory belongs to the whole process, so objects that overlap
 * must be left in the reverse order of their making.
 */
#include "sim/host/game_dir.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/log_line.h"
#include "data/dict_data_file.h"
#include "log/log.h"

namespace tamberlo::sim {

GameDir::GameDir(bool withPluginFolder) {
  // A name no other folder has: create_directory answers false when it exists.
  // The clock and a count of the folders made draw it (std::random_device
  // asks the processor, which a virtual machine makes slow).
  static std::atomic<uint64_t> made{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The count keeps the seeds of two folders apart even when the clock reads the same for both.
  std::mt19937_64 random(static_cast<uint64_t>(now) + ++made * 0x9E3779B97F4A7C15ULL);
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("cannot make a game folder");
    std::filesystem::path candidate = base / ("tamberlo-game-" + std::to_string(random()));
    std::error_code error;
    // An error counts like a taken name and leads to another attempt, so an unwritable temporary
    // folder ends in the throw above after 100 of them.
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
  }
  if (withPluginFolder) std::filesystem::create_directory(PluginFolder());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

GameDir::GameDir(const std::filesystem::path& existing) : keep_(true) {
  std::filesystem::create_directories(existing / kPluginFolder);
  // Made absolute before the directory changes; a relative path would afterwards be looked up from
  // inside the folder itself.
  path_ = std::filesystem::absolute(existing);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

GameDir::~GameDir() {
  std::error_code ignored;
  // Goes first because Windows does not remove a directory that is current.
  Leave();
  if (!keep_) std::filesystem::remove_all(path_, ignored);
}

void GameDir::Leave() {
  // After an early Leave, the destructor's call must not undo a directory change made since.
  if (left_) return;
  left_ = true;
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void GameDir::WriteSettings(const std::string& bytes) const {
  // Binary mode keeps Windows from turning each \n into \r\n.
  std::ofstream out(PluginFolder() / kSettingsFileName, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string GameDir::ReadLog() const {
  std::ifstream in(PluginFolder() / kLogFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> GameDir::LogMessages() const {
  std::vector<std::string> messages;
  std::istringstream log(ReadLog());
  std::string line;
  while (std::getline(log, line)) messages.emplace_back(common::SplitLogLine(line).message);
  return messages;
}

}  // namespace tamberlo::sim
