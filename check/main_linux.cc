// tamberlo-check: the settings checker for modders on Linux.
#include <iostream>
#include <string>
#include <vector>

#include "check/checker.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return tamberlo::check::RunChecker("tamberlo-check", arguments, std::cout, std::cerr);
}
