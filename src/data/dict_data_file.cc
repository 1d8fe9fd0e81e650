#include "data/dict_data_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "log/log.h"

namespace tamberlo {

DictDataFile* Settings = nullptr;

std::vector<std::string> SplitText(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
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
  if (pieces.size() != 2) {
    WriteLog("cannot parse line: " + line +
             ", please make sure it is assembled of the correct format "
             "(<setting_name>=<settings_value>).");
    return false;
  }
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
  static const std::string empty;
  auto it = settings_.find(key);
  return it == settings_.end() ? empty : it->second;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The standard text-to-float conversion (as std::stof), with "." as the
// decimal point whatever the process's locale, and with the failure messages
// that the settings report.
float TextToFloat(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && IsBlank(*first)) ++first;
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  float value = 0.0f;
  std::from_chars_result result{};
  bool hex = last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X');
  if (hex) {
    result = std::from_chars(first + 2, last, value, std::chars_format::hex);
    // "0x" with no hex digits after it reads as the number 0.
    if (result.ec == std::errc::invalid_argument) result = std::from_chars(first, first + 1, value);
  } else {
    // A sign is taken above; from_chars would take a second one.
    if (first != last && (*first == '+' || *first == '-'))
      throw std::invalid_argument("invalid stof argument");
    result = std::from_chars(first, last, value);
  }
  if (result.ec == std::errc::invalid_argument)
    throw std::invalid_argument("invalid stof argument");
  if (result.ec == std::errc::result_out_of_range || std::fpclassify(value) == FP_SUBNORMAL) {
    throw std::out_of_range("stof argument out of range");
  }
  return negative ? -value : value;
}

}  // namespace

float DictDataFile::GetFloat(const std::string& key, float fallback) const {
  const std::string& text = GetText(key);
  if (text.empty()) return fallback;
  return TextToFloat(text);
}

const TextList& DictDataFile::GetList(const std::string& key) {
  auto cached = listCache_.find(key);
  if (cached != listCache_.end()) return cached->second;
  static const TextList empty;
  const std::string& text = GetText(key);
  if (text.empty()) return empty;
  TextList& list = listCache_[key] = SplitText(text, ',');
  WriteLog(std::string(path) + ": list cached: " + key);
  return list;
}

bool LoadSettings() {
  Settings = new DictDataFile(PluginFilePath("Horses.dat"));
  return Settings->Load();
}

}  // namespace tamberlo
