#include "sim/host/game_dir.h"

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
  std::random_device random;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("cannot make a game folder");
    std::filesystem::path candidate = base / ("tamberlo-game-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
  }
  if (withPluginFolder) std::filesystem::create_directory(PluginFolder());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

GameDir::GameDir(const std::filesystem::path& existing) : keep_(true) {
  std::filesystem::create_directories(existing / kPluginFolder);
  path_ = std::filesystem::absolute(existing);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

GameDir::~GameDir() {
  std::error_code ignored;
  Leave();
  if (!keep_) std::filesystem::remove_all(path_, ignored);
}

void GameDir::Leave() {
  if (left_) return;
  left_ = true;
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void GameDir::WriteSettings(const std::string& bytes) const {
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
