// tamberlo-check: the settings checker for modders on Linux.
#include <iostream>
#include <string>
#include <vector>

#include "check/batch.h"
#include "check/checker.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Batch mode is taken only when its option stands alone. With no argument, or with another
  // beside it, RunChecker gets the whole list.
  if (arguments.size() == 1 && arguments[0] == tamberlo::check::kBatchOption) {
    tamberlo::check::RunBatch("tamberlo-check", std::cin, std::cout);
    return 0;
  }
  return tamberlo::check::RunChecker("tamberlo-check", arguments, std::cout, std::cerr);
}
