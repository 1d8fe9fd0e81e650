#include "sim/run/player_like_files.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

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
  bool utf16 = false;
  const size_t settingLines = lines.size();
  for (size_t faults = 1 + Below(3); faults > 0; --faults) {
    std::string& line = lines[Below(settingLines)];
    switch (Below(24)) {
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
      case 15:
        OtherKindOfModel(line, meant);
        break;  // another animal or a person, on purpose
      case 16:
        Dressed(line);
        break;  // a model file's name, a path or quotes
      case 17:
        AsWords(line);
        break;  // breed and coat as words, or a line of the catalogue
      case 18:
        Lookalike(line);
        break;  // a letter that looks Latin, an invisible character
      case 19:
        ManyNames(line, meant);
        break;  // dozens of names that are no model
      case 20:
        utf16 = true;
        break;  // saved as "Unicode"
      default:
        break;  // no further fault
    }
  }
  std::string bytes = start;
  for (size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    if (i + 1 < lines.size() || finalBreak) bytes += lineBreak;
  }
  if (utf16) {
    std::string wide = Below(4) == 0 ? "" : "\xFF\xFE";  // with its mark, mostly
    for (char c : bytes) {
      wide += c;
      wide += '\0';
    }
    bytes = wide;
  }
  return {bytes, meant};
}

namespace {

// The first model of a horse_models line: where it starts and ends; nothing
// on another line.
std::optional<std::pair<size_t, size_t>> FirstModel(const std::string& line) {
  size_t start = line.find('=');
  if (start == std::string::npos || line.find("models") > start) return std::nullopt;
  ++start;
  return std::make_pair(start, std::min(line.find(',', start), line.size()));
}

}  // namespace

void PlayerLikeFiles::OtherKindOfModel(std::string& line, Meant& meant) {
  static const char* const kOthers[] = {"a_c_deer_01", "a_c_donkey_01", "a_c_wolf",
                                        "a_m_m_valtownfolk_01"};
  auto first = FirstModel(line);
  if (!first || meant.models.empty()) return;
  std::string other = kOthers[Below(std::size(kOthers))];
  line.replace(first->first, first->second - first->first, other);
  meant.models.front() = other;
}

void PlayerLikeFiles::Dressed(std::string& line) {
  static const char* const kEndings[] = {".ydd", ".ytd", ".yft"};
  auto first = FirstModel(line);
  if (!first) return;
  std::string model = line.substr(first->first, first->second - first->first);
  switch (Below(3)) {
    case 0:
      model += kEndings[Below(std::size(kEndings))];
      break;
    case 1:
      model = "C:\\Games\\peds\\" + model + ".yft";
      break;
    default:
      model = "\"" + model + "\"";
      break;
  }
  line.replace(first->first, first->second - first->first, model);
}

// a_c_horse_turkoman_gold as "Turkoman (Gold)", "Gold Turkoman" or the
// catalogue's line "a_c_horse_turkoman_gold    Turkoman, gold".
void PlayerLikeFiles::AsWords(std::string& line) {
  auto first = FirstModel(line);
  if (!first) return;
  std::string model = line.substr(first->first, first->second - first->first);
  const std::string horse = "a_c_horse_";
  size_t coat = model.find('_', horse.size());
  if (model.rfind(horse, 0) != 0 || coat == std::string::npos) return;
  std::string breed = model.substr(horse.size(), coat - horse.size());
  std::string rest = model.substr(coat + 1);
  breed[0] = static_cast<char>(breed[0] - 'a' + 'A');
  std::string written;
  switch (Below(3)) {
    case 0:
      written = breed + " (" + rest + ")";
      break;
    case 1:
      written = rest + " " + breed;
      break;
    default:
      written = model + "           " + breed + ", " + rest;
      break;
  }
  line.replace(first->first, first->second - first->first, written);
}

void PlayerLikeFiles::Lookalike(std::string& line) {
  auto first = FirstModel(line);
  if (!first) return;
  std::string model = line.substr(first->first, first->second - first->first);
  switch (Below(4)) {
    case 0:
    case 1: {
      size_t at = model.find_last_of("ao");
      if (at == std::string::npos) return;
      model.replace(at, 1, model[at] == 'a' ? "\xD0\xB0" : "\xD0\xBE");  // Cyrillic
      break;
    }
    case 2:
      model.insert(model.size() / 2, "\xE2\x80\x8B");  // a zero-width space
      break;
    default:
      model.insert(model.rfind('_') + 1, "\xC2\xA0");  // a no-break space
      break;
  }
  line.replace(first->first, first->second - first->first, model);
}

// Dozens of names the game has no model for, before the models meant, as
// written on purpose: always the same ones, so that files that read alike
// share a run.
void PlayerLikeFiles::ManyNames(std::string& line, Meant& meant) {
  auto first = FirstModel(line);
  if (!first) return;
  std::string names;
  std::vector<std::string> written;
  for (int i = 1; i <= 40; ++i) {
    written.push_back("a_c_horse_no_such_breed_" + std::to_string(i));
    names += written.back() + ",";
  }
  line.insert(first->first, names);
  meant.models.insert(meant.models.begin(), written.begin(), written.end());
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
  switch (Below(4)) {
    case 0:
      model.erase(0, model.rfind("a_c_horse_", 0) == 0 ? 10 : 1);
      break;
    case 1:
      if (model.rfind('_') != std::string::npos) model.erase(model.rfind('_'), 1);
      break;
    case 2:
      model.erase(0, 1);  // c_horse_...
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
