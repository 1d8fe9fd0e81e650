// DictDataFile: key=value settings on a line data file, and the plugin's one
// instance, Settings, on Tamberlo/Horses.dat.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/data_file.h"

namespace tamberlo {

using TextList = std::vector<std::string>;

// The settings file's name in the plugin folder.
inline constexpr const char* kSettingsFileName = "Horses.dat";

// ParseLine's log line for a line it refuses: kCannotParseLine + the line +
// kCannotParseLineEnd.
inline constexpr const char* kCannotParseLine = "cannot parse line: ";
inline constexpr const char* kCannotParseLineEnd =
    ", please make sure it is assembled of the correct format "
    "(<setting_name>=<settings_value>).";
// The messages of GetFloat's failures.
inline constexpr const char* kInvalidNumber = "invalid stof argument";
inline constexpr const char* kNumberOutOfRange = "stof argument out of range";

// Cuts `text` at each `delimiter`. An empty text yields no pieces, a trailing
// delimiter no empty last piece, two delimiters in a row an empty piece.
std::vector<std::string> SplitText(const std::string& text, char delimiter);

class DictDataFile : public BaseDataFile {
 public:
  explicit DictDataFile(const char* path);

  bool ParseLine(const std::string& line) override;
  bool WriteContents() override;

  // The value of `key`, or an empty text when it is missing.
  const std::string& GetText(const std::string& key) const;
  // The value read as a float, as strtof reads it in the "C" locale
  // (ReadFloatText); `fallback` when the value is missing or empty. Throws
  // std::invalid_argument("invalid stof argument") when no number starts the
  // value and std::out_of_range("stof argument out of range") when it is out
  // of a float's range: too large, or tiny and not exactly a float.
  float GetFloat(const std::string& key, float fallback) const;
  // The value cut at ",". Non-empty lists are cached for the rest of the run
  // and the same list is returned on every later call.
  const TextList& GetList(const std::string& key);

 private:
  std::map<std::string, std::string> settings_;
  std::map<std::string, TextList> listCache_;
};

// The settings of Tamberlo/Horses.dat; set by LoadSettings, even when loading fails.
extern DictDataFile* Settings;

// Creates Settings on PluginFilePath("Horses.dat") and loads it.
bool LoadSettings();

}  // namespace tamberlo
