// Fuzzes what a player can put into Horses.dat: the bytes are loaded as a
// settings file, then every key is read as text, as a float and as a list.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/dict_data_file.h"

namespace {

const std::string& SettingsPath() {
  static const std::string path = [] {
    char folder[] = "/tmp/tamberlo-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    return std::string(folder) + "/Horses.dat";
  }();
  return path;
}

void ReadEveryWay(tamberlo::DictDataFile& settings, const std::string& key) {
  const std::string& text = settings.GetText(key);
  try {
    float value = settings.GetFloat(key, 0.05f);
    if (text.empty() && value != 0.05f) std::abort();  // an empty value reads as the default
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
  const tamberlo::TextList& list = settings.GetList(key);
  if (&list != &settings.GetList(key) && !list.empty()) std::abort();  // a list is split once
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tamberlo::DictDataFile settings(SettingsPath().c_str());
  settings.Load();
  ReadEveryWay(settings, "spawn_frequency");
  ReadEveryWay(settings, "horse_models");
  // Every key the file may hold: the text before the first "=" of each line.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : tamberlo::SplitText(bytes, '\n')) {
    std::string key = line.substr(0, line.find('='));
    ReadEveryWay(settings, key);
  }
  return 0;
}
