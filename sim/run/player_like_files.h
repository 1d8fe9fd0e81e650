// PlayerLikeFiles: Horses.dat files as players write them: a good file with
// one to three of the faults players make (blanks, line breaks of another
// system, a NUL, a byte-order mark, semicolons, a decimal comma, a letter's
// case, a typo in a name, a Latin-1 byte, a tab, a line of blanks, a model
// name misspelt; another animal or a person for a horse, a model file's name,
// a path or quotes, breed and coat as words or a line of the catalogue, a
// letter that looks Latin or an invisible one, dozens of names that are no
// model, the file saved as UTF-16), drawn from a seed, each with what its
// writer meant. A chance of 0 is among the chances: Tamberlo switched off.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tamberlo::sim {

// What the player meant to set: the values a file that says it plainly gives.
struct Meant {
  std::optional<float> frequency;  // nothing: not set, the default is meant
  std::vector<std::string> models;
};

class PlayerLikeFiles {
 public:
  explicit PlayerLikeFiles(uint32_t seed) : random_(seed) {}

  // The next file's bytes and what its writer meant.
  std::tuple<std::string, Meant> Next();

 private:
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  void Typo(std::string& line);
  void Misspell(std::string& line);
  void OtherKindOfModel(std::string& line, Meant& meant);
  void Dressed(std::string& line);
  void AsWords(std::string& line);
  void Lookalike(std::string& line);
  void ManyNames(std::string& line, Meant& meant);

  std::mt19937 random_;
};

}  // namespace tamberlo::sim
