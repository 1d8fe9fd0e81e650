#include "sim/run/player_like_files.h"

#include <algorithm>

#include "common/known_models.h"

namespace tamberlo::sim {
namespace {

void Replace(std::string& line, const std::string& from, const std::string& to) {
  for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
    line.replace(at, from.size(), to);
}

}  // namespace

std::tuple<std::string, Meant> PlayerLikeFiles::Next() {
  static const std::vector<std::string> chances = {"0.05", "0.5", "1", "0.25", "0", "2"};
  const auto& known = common::KnownHorseModels();
  Meant meant;
  std::string chance;
  if (Below(4) != 0) {
    chance = chances[Below(chances.size())];
    meant.frequency = std::stof(chance);
  }
  // A few models only: files that read alike share a run in the world.
  size_t count = 1 + Below(2);
  for (size_t i = 0; i < count; ++i) meant.models.emplace_back(known[Below(3) * 7]);
  std::string frequencyKey = "spawn_frequency";
  std::string modelsKey = "horse_models";
  std::string list;
  for (size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + meant.models[i];
  std::vector<std::string> lines;
  if (meant.frequency) lines.push_back(frequencyKey + "=" + chance);
  lines.push_back(modelsKey + "=" + list);
  if (Below(2) == 0) std::swap(lines.front(), lines.back());
  std::string lineBreak = "\n";
  bool finalBreak = Below(3) != 0;
  std::string start;
  const size_t settingLines = lines.size();
  for (size_t faults = 1 + Below(3); faults > 0; --faults) {
    std::string& line = lines[Below(settingLines)];
    switch (Below(15)) {
      case 0:
        line += ' ';
        break;  // trailing blank
      case 1:
        line.insert(line.find('='), " ");
        break;  // blank before "="
      case 2:
        lineBreak = "\r\n";
        break;  // Windows line breaks
      case 3:
        lineBreak = "\r";
        finalBreak = true;
        break;  // old Mac line breaks
      case 4:
        line.insert(Below(line.size() + 1), 1, '\0');
        break;  // a NUL
      case 5:
        start += "\xEF\xBB\xBF";
        break;  // a byte-order mark
      case 6:
        Replace(line, ",", ", ");
        break;  // blank after commas
      case 7:
        Replace(line, ",", ";");
        break;  // semicolons
      case 8:
        Replace(line, ".", ",");
        break;  // decimal comma
      case 9:
        line[Below(line.find('='))] ^= 0x20;
        break;  // case of a letter
      case 10:
        Typo(line);
        break;  // a typo in the name
      case 11:
        line.insert(Below(line.size() + 1), "\xE9");
        break;  // Latin-1 e acute
      case 12:
        line.insert(Below(line.size() + 1), "\t");
        break;  // a tab
      case 13:
        lines.emplace_back(Below(2) == 0 ? "  " : "");
        break;  // a line of blanks
      case 14:
        Misspell(line);
        break;  // a model name misspelt
    }
  }
  std::string bytes = start;
  for (size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    if (i + 1 < lines.size() || finalBreak) bytes += lineBreak;
  }
  return {bytes, meant};
}

void PlayerLikeFiles::Typo(std::string& line) {
  size_t end = line.find('=');
  if (end == std::string::npos || end < 3) return;
  size_t at = 1 + Below(end - 2);
  switch (Below(3)) {
    case 0:
      line.erase(at, 1);
      break;
    case 1:
      std::swap(line[at], line[at + 1]);
      break;
    default:
      line[at] = line[at] == 'e' ? 'a' : 'e';
      break;
  }
}

// The first model of a horse_models line as players misspell one: the
// a_c_horse_ start left out, its last underscore left out, or its last vowel
// changed (turkomen for turkoman). Each model has few such misspellings, so
// that files that read alike share a run.
void PlayerLikeFiles::Misspell(std::string& line) {
  size_t start = line.find('=');
  if (start == std::string::npos || line.find("models") > start) return;
  ++start;
  size_t end = std::min(line.find(',', start), line.size());
  std::string model = line.substr(start, end - start);
  switch (Below(3)) {
    case 0:
      model.erase(0, model.rfind("a_c_horse_", 0) == 0 ? 10 : 1);
      break;
    case 1:
      if (model.rfind('_') != std::string::npos) model.erase(model.rfind('_'), 1);
      break;
    default: {
      size_t vowel = model.find_last_of("aeiou");
      if (vowel != std::string::npos) model[vowel] = model[vowel] == 'a' ? 'e' : 'a';
      break;
    }
  }
  line.replace(start, end - start, model);
}

}  // namespace tamberlo::sim
