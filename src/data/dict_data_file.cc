/*
 * Keeps key=value settings in a sorted map. The base class reads the file and hands each line to
 * ParseLine, which cuts it with SplitText; GetFloat and GetList both go through GetText to the
 * stored text. LoadSettings must run before Settings is used, as the pointer starts null.
 */
#include "data/dict_data_file.h"

#include <fstream>
#include <stdexcept>

#include "data/float_text.h"
#include "log/log.h"

namespace tamberlo {

DictDataFile* Settings = nullptr;

std::vector<std::string> SplitText(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // For "a,,b," the pieces are "a", "" and "b"; start then equals the size and the loop ends.
  while (start < text.size()) {
    size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

DictDataFile::DictDataFile(const char* path) : BaseDataFile(path) {}

bool DictDataFile::ParseLine(const std::string& line) {
  if (line.empty()) return true;
  std::vector<std::string> pieces = SplitText(line, '=');
  // "a=b=c" gives three pieces and "a=" only one, so both are refused.
  if (pieces.size() != 2) {
    WriteLog(kCannotParseLine + line + kCannotParseLineEnd);
    return false;
  }
  // A repeated key keeps its last value.
  settings_[pieces[0]] = pieces[1];
  return true;
}

bool DictDataFile::WriteContents() {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    WriteLog("unable to open file, please make sure it exists.");
    return false;
  }
  for (const auto& [key, value] : settings_) file << key << '=' << value << '\n';
  file.close();
  return true;
}

const std::string& DictDataFile::GetText(const std::string& key) const {
  // Static, so that the returned reference outlives the call.
  static const std::string empty;
  auto it = settings_.find(key);
  return it == settings_.end() ? empty : it->second;
}

float DictDataFile::GetFloat(const std::string& key, float fallback) const {
  const std::string& text = GetText(key);
  if (text.empty()) return fallback;
  FloatText number = ReadFloatText(text);
  // Text after the number is ignored: "1.5x" reads as 1.5.
  if (number.length == 0) throw std::invalid_argument(kInvalidNumber);
  if (number.range != FloatText::Range::kInRange) throw std::out_of_range(kNumberOutOfRange);
  return number.value;
}

const TextList& DictDataFile::GetList(const std::string& key) {
  auto cached = listCache_.find(key);
  if (cached != listCache_.end()) return cached->second;
  static const TextList empty;
  const std::string& text = GetText(key);
  if (text.empty()) return empty;
  // Map nodes do not move, so references handed out earlier survive new entries.
  TextList& list = listCache_[key] = SplitText(text, ',');
  WriteLog(std::string(path) + ": list cached: " + key);
  return list;
}

bool LoadSettings() {
  Settings = new DictDataFile(PluginFilePath(kSettingsFileName));
  return Settings->Load();
}

}  // namespace tamberlo
