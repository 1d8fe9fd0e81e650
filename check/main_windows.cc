// TamberloCheck.exe: the settings checker for players. Double-clicked in the
// game folder it checks the install there; its window stays open until
// Enter is pressed when it has a console of its own.
#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "check/checker.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  int status = tamberlo::check::RunChecker("TamberloCheck.exe", arguments, std::cout, std::cerr);
  // Alone on its console: Explorer made it for this process and closes it
  // when the process ends, before the player could read the report.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) {
    std::cout << "\nPress Enter to close this window." << std::flush;
    std::string line;
    std::getline(std::cin, line);
  }
  return status;
}
