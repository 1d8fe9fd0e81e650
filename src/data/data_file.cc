#include "data/data_file.h"

#include <filesystem>
#include <forward_list>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/content_hash.h"
#include "log/log.h"

namespace tamberlo {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The log lives in the plugin folder, beside the data files.
static_assert(std::string_view(kLogPath).substr(0, std::string_view(kPluginFolder).size()) ==
                  kPluginFolder &&
              std::string_view(kLogPath).substr(std::string_view(kPluginFolder).size() + 1) ==
                  kLogFileName);

}  // namespace

BaseDataFile::BaseDataFile(const char* path) : path(path), modified(false) {}

bool BaseDataFile::Load() {
  WriteLog(std::string(kLoadingDataFile) + path);
  // Binary mode with the CR of a CR LF dropped below, so that a file saved on
  // Windows reads the same everywhere.
  std::ifstream file(path, std::ios::in | std::ios::binary);
  // A folder in the file's place opens on some systems but never reads; it is
  // no data file anywhere.
  std::error_code ignored;
  if (!file.is_open() || std::filesystem::is_directory(path, ignored)) {
    WriteLog(kUnableToLoad);
    return false;
  }
  unsigned long lineCount = 0;
  if (!ReadLines(file, lineCount)) return false;
  file.close();
  LogLoaded(lineCount);
  return true;
}

bool BaseDataFile::LoadBytes(const std::string& bytes) {
  WriteLog(std::string(kLoadingDataFile) + path);
  std::istringstream file(bytes);
  unsigned long lineCount = 0;
  if (!ReadLines(file, lineCount)) return false;
  LogLoaded(lineCount);
  return true;
}

bool BaseDataFile::ReadLines(std::istream& file, unsigned long& lineCount) {
  WriteLog(std::string(kDataFileFound) + path);
  readHash_ = kContentHashStart;
  std::string line;
  // The end test comes before each read: a file that ends in a line break
  // yields one more, empty line, and an empty file a single empty line.
  while (file.good()) {
    std::getline(file, line);
    // The bytes as they were read: the line and the line break that ended
    // it, if one did.
    readHash_ = ContentHash(line, readHash_);
    if (!file.eof()) readHash_ = ContentHash("\n", readHash_);
    // Editors may save a UTF-8 byte-order mark at the very start of the file;
    // it is no part of the first line.
    if (lineCount == 0 && line.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0)
      line.erase(0, kUtf8Mark.size());
    if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    if (!ParseLine(line)) {
      WriteLog(std::string(kDataFileNamed) + path + kCorruptAtLine + std::to_string(lineCount));
      return false;
    }
    ++lineCount;
  }
  return true;
}

void BaseDataFile::LogLoaded(unsigned long lineCount) const {
  WriteLog(std::string(kDataFileNamed) + path + kLoadedLinesRed + std::to_string(lineCount));
}

bool BaseDataFile::Save(bool force) {
  if (!modified && !force) return true;
  WriteLog(std::string("saving ") + path);
  if (!WriteContents()) {
    WriteLog(std::string("save failed in file: ") + path);
    return false;
  }
  modified = false;
  WriteLog(std::string("file saved: ") + path);
  return true;
}

bool BaseDataFile::IsModified() {
  return modified;
}

const char* PluginFilePath(const char* fileName) {
  // Kept in a list that is never released: the texts stay valid for the rest
  // of the run, and never move.
  static auto* paths = new std::forward_list<std::string>();
  paths->push_front(std::string(kPluginFolder) + "/" + fileName);
  return paths->front().c_str();
}

}  // namespace tamberlo
