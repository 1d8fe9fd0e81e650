// Writes the players' catalogue of the horse models of the game (the release
// zip's Tamberlo\HorseModels.txt) to the file named, or to the standard
// output.
#include <fstream>
#include <iostream>

#include "check/names/horse_models_text.h"

int main(int argc, char** argv) {
  std::string text = tamberlo::check::HorseModelsText();
  if (argc < 2) {
    std::cout << text;
    return std::cout ? 0 : 1;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return 0;
  std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
  return 1;
}
