#include "check/names/meant_horse_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/names/horse_model_words.h"
#include "check/text/edit_distance.h"
#include "check/text/lookalike_letters.h"
#include "common/known_models.h"

namespace tamberlo::check {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The words of a name: its runs of letters and digits, in small letters.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  for (char c : name) {
    if (IsAlnum(c)) {
      word += Lower(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Letters (folded to small) and digits only, without the start that every
// horse model's name shares, or the end of it that a player kept.
std::string Key(std::string_view name) {
  std::string key;
  for (const std::string& word : Words(name)) key += word;
  for (std::string_view start : {"achorse", "chorse", "horse"}) {
    if (key.rfind(start, 0) == 0) return key.substr(start.size());
  }
  return key;
}

// The words a horse model's name says, in order: breed and coat
// (a_c_horse_arabian_white: arabian, white).
std::vector<std::string> SortedWords(std::string_view text) {
  std::vector<std::string> words = Words(text);
  std::sort(words.begin(), words.end());
  return words;
}

// The same words in any order, without the name's common start.
std::vector<std::string> WordsOfWritten(std::string_view written) {
  std::vector<std::string> words = Words(written);
  size_t skip = 0;
  for (std::string_view start : {"a", "c", "horse"}) {
    if (skip < words.size() && words[skip] == start) ++skip;
  }
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(skip));
  std::sort(words.begin(), words.end());
  return words;
}

// How many typos a key of this length may hold and still be close.
size_t TyposAllowed(size_t length) {
  if (length >= 10) return 2;
  if (length >= 5) return 1;
  return 0;
}

// The parts of a text between blanks, quotes, commas and the catalogue's
// mark.
std::vector<std::string> BlankSeparated(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (std::string_view(" \t\"'*,").find(c) == std::string_view::npos) {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(std::move(part));
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The name as the player meant to write it: a catalogue line's model, a path
// and a model file's ending left out, look-alike letters as the letters.
std::string Cleaned(std::string_view written) {
  std::string seen = AsSeen(written);
  // A line of the catalogue, or a name among other words: a word that is a
  // horse model is the one meant.
  for (const std::string& word : BlankSeparated(seen)) {
    if (common::IsKnownHorseModel(word)) return word;
  }
  size_t slash = seen.find_last_of("/\\");
  if (slash != std::string::npos && slash + 1 < seen.size()) seen.erase(0, slash + 1);
  std::string lowered;
  for (char c : seen) lowered += Lower(c);
  size_t end = lowered.find_last_not_of("\"' ");
  for (std::string_view ending : {".ydd", ".ytd", ".yft", ".ymt", ".ypt"}) {
    if (end != std::string::npos && end + 1 >= ending.size() &&
        lowered.compare(end + 1 - ending.size(), ending.size(), ending) == 0) {
      seen.erase(end + 1 - ending.size(), ending.size());
      break;
    }
  }
  return seen;
}

// A horse model's name as a written name is held against it.
struct ModelKeys {
  std::string_view model;
  std::string key;
  std::vector<std::string> sortedWords;
};

const std::vector<ModelKeys>& KeysOfHorseModels() {
  static const std::vector<ModelKeys> keys = [] {
    std::vector<ModelKeys> all;
    for (std::string_view model : common::KnownHorseModels())
      all.push_back({model, Key(model), SortedWords(WordsOfHorseModel(model).words)});
    return all;
  }();
  return keys;
}

size_t LengthApart(const std::string& a, const std::string& b) {
  return a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
}

}  // namespace

std::optional<std::string_view> MeantHorseModel(std::string_view written) {
  std::string cleaned = Cleaned(written);
  std::string key = Key(cleaned);
  if (key.empty()) return std::nullopt;
  std::vector<std::string> words = WordsOfWritten(cleaned);
  const size_t allowed = TyposAllowed(key.size());
  size_t best = allowed + 1;
  std::vector<std::string_view> closest;
  for (const ModelKeys& model : KeysOfHorseModels()) {
    size_t edits = 0;  // breed and coat in another order
    if (words.size() <= 1 || words != model.sortedWords) {
      // No fewer edits than the lengths differ by.
      if (LengthApart(key, model.key) > std::min(allowed, best)) continue;
      edits = EditDistance(key, model.key);
    }
    if (edits > allowed || edits > best) continue;
    if (edits < best) {
      best = edits;
      closest.clear();
    }
    closest.push_back(model.model);
  }
  if (closest.size() != 1) return std::nullopt;
  return closest.front();
}

}  // namespace tamberlo::check
