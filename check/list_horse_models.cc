// Writes the horse models the checker knows as the players' list that the
// release zip ships (Tamberlo\HorseModels.txt), to the file named or to the
// standard output: Windows line breaks, one model a line.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "check/known_models.h"
#include "core/version.h"

int main(int argc, char** argv) {
  const char* br = "\r\n";
  std::ostringstream text;
  text << "Horse models Tamberlo " << tamberlo::kVersion << " knows" << br
       << "=================================" << br << br
       << "Names for horse_models in Tamberlo\\Horses.dat, separated by commas with no" << br
       << "blanks. Small or capital letters make no difference to the game. The game may" << br
       << "know other horse models too; TamberloCheck.exe warns of a name that is not" << br
       << "below, and Tamberlo's log says \"horse model did not load\" when the game" << br
       << "does not know it." << br << br;
  for (const std::string& name : tamberlo::check::KnownHorseModels()) text << name << br;
  if (argc < 2) {
    std::cout << text.str();
    return std::cout ? 0 : 1;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << text.str();
  file.close();
  if (file) return 0;
  std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
  return 1;
}
