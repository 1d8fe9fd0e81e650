// BaseDataFile: a text file in the plugin folder, read and written whole, one
// record per line. The base owns the file handling and its log messages; a
// derived class says what a line means (ParseLine) and how the content is
// written back (WriteContents).
#pragma once

#include <string>

namespace tamberlo {

inline constexpr const char* kPluginFolder = "Tamberlo";

class BaseDataFile {
 public:
  // `path` is not owned and must outlive the object.
  explicit BaseDataFile(const char* path);

  // Reads every line through ParseLine. False when the file cannot be opened
  // or a line is malformed; lines before a malformed one stay taken in. A
  // UTF-8 byte-order mark at the very start of the file is skipped.
  virtual bool Load();
  // Writes through WriteContents when modified or forced. True when nothing
  // needed writing or the write succeeded.
  virtual bool Save(bool force);
  virtual bool IsModified();
  virtual bool ParseLine(const std::string& line) = 0;
  virtual bool WriteContents() = 0;

  const char* Path() const { return path; }

 protected:
  ~BaseDataFile() = default;

  const char* path;
  bool modified;
};

// "Tamberlo/" + fileName. The text is never released, so it stays valid for the
// rest of the run.
const char* PluginFilePath(const char* fileName);

}  // namespace tamberlo
