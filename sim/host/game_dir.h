// GameDir: a fresh temporary game folder made the process's current directory,
// as the game's is for the plugin. Restores the old directory and removes the
// folder when destroyed (unless kept).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tamberlo::sim {

class GameDir {
 public:
  // With `withPluginFolder`, the folder holds an empty Tamberlo/ subfolder.
  explicit GameDir(bool withPluginFolder = true);
  // Uses the given folder (made if missing, with its Tamberlo/ subfolder) and
  // leaves it in place when destroyed.
  explicit GameDir(const std::filesystem::path& existing);
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PluginFolder() const { return path_ / "Tamberlo"; }
  // Writes Tamberlo/Horses.dat with exactly these bytes.
  void WriteSettings(const std::string& bytes) const;
  // The whole of Tamberlo/Log.log, or an empty text when there is none.
  std::string ReadLog() const;
  // The log's lines with their time stamps taken off (a line without one,
  // such as the second line of a text with its own breaks, stays whole).
  std::vector<std::string> LogMessages() const;
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool keep_ = false;
};

}  // namespace tamberlo::sim
