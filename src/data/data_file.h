// BaseDataFile: a text file in the plugin folder, read and written whole, one
// record per line. The base owns the file handling and its log messages; a
// derived class says what a line means (ParseLine) and how the content is
// written back (WriteContents).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tamberlo {

inline constexpr const char* kPluginFolder = "Tamberlo";

// What Load writes to the log, piece by piece: "loading data file: " + path,
// then either the missing-file line, or "data file found: " + path and at the
// end "data file '" + path + "' loaded, lines red: " + count, or, at a line
// that ParseLine refuses, "data file '" + path + "' is corruped at line: " +
// the number of lines accepted before it.
inline constexpr const char* kLoadingDataFile = "loading data file: ";
inline constexpr const char* kUnableToLoad =
    "unable to load from data file, please make sure it exists.";
inline constexpr const char* kDataFileFound = "data file found: ";
inline constexpr const char* kDataFileNamed = "data file '";
inline constexpr const char* kCorruptAtLine = "' is corruped at line: ";
inline constexpr const char* kLoadedLinesRed = "' loaded, lines red: ";

class BaseDataFile {
 public:
  // `path` is not owned and must outlive the object.
  explicit BaseDataFile(const char* path);

  // Reads every line through ParseLine. False when the file cannot be opened
  // or a line is malformed; lines before a malformed one stay taken in. A
  // UTF-8 byte-order mark at the very start of the file is skipped.
  virtual bool Load();
  // Reads `bytes`, the whole file as just read from the path, as Load reads
  // the file itself: the same lines, log lines and result as a Load of a file
  // that opened.
  bool LoadBytes(const std::string& bytes);
  // Writes through WriteContents when modified or forced. True when nothing
  // needed writing or the write succeeded.
  virtual bool Save(bool force);
  virtual bool IsModified();
  virtual bool ParseLine(const std::string& line) = 0;
  virtual bool WriteContents() = 0;

  const char* Path() const { return path; }
  // The ContentHash of the bytes that the last Load or LoadBytes read; of the
  // whole file when it returned true.
  uint64_t ReadHash() const { return readHash_; }

 protected:
  ~BaseDataFile() = default;

  const char* path;
  bool modified;

 private:
  uint64_t readHash_ = 0;

  // Load's steps over an opened file, from "data file found: " on, up to its
  // last line: false at a malformed line, after its log line.
  bool ReadLines(std::istream& file, unsigned long& lineCount);
  void LogLoaded(unsigned long lineCount) const;
};

// "Tamberlo/" + fileName. The text is never released, so it stays valid for the
// rest of the run.
const char* PluginFilePath(const char* fileName);

}  // namespace tamberlo
