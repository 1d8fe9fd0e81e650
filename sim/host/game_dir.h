// GameDir: a game folder made the process's current directory, as the game's
// is for the plugin: a fresh temporary one, or one the caller names. Restores
// the old directory when left or destroyed, and removes a temporary folder when
// destroyed (unless kept); a named folder always stays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_file.h"

namespace tamberlo::sim {

class GameDir {
 public:
  // With `withPluginFolder`, the folder holds an empty Tamberlo/ subfolder.
  explicit GameDir(bool withPluginFolder = true);
  // Uses the given folder (made if missing, with its Tamberlo/ subfolder) and
  // leaves it in place when destroyed. Throws std::filesystem::filesystem_error
  // when it cannot be made or entered (a file in its place, say).
  explicit GameDir(const std::filesystem::path& existing);
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PluginFolder() const { return path_ / kPluginFolder; }
  // Writes Tamberlo/Horses.dat with exactly these bytes.
  void WriteSettings(const std::string& bytes) const;
  // The whole of Tamberlo/Log.log, or an empty text when there is none.
  std::string ReadLog() const;
  // The log's lines with their time stamps taken off (a line without one,
  // such as the second line of a text with its own breaks, stays whole).
  std::vector<std::string> LogMessages() const;
  void Keep() { keep_ = true; }
  bool Kept() const { return keep_; }
  // Goes back to the directory that was current before; the folder stays
  // until this object is destroyed.
  void Leave();

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool keep_ = false;
  bool left_ = false;
};

}  // namespace tamberlo::sim
