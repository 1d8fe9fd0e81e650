// CheckerProcess: the settings checker (tamberlo-check) run as a program of
// its own, the way a player runs it, on a settings file or a game folder.
// Verdicts on settings files are kept by their bytes: the same file is
// checked once.
#pragma once

#include <map>
#include <string>

#include "sim/run/checker_agreement.h"

namespace tamberlo::sim {

class CheckerProcess {
 public:
  // `program`: the checker's executable; `scratch`: a folder of the caller's
  // where the files to check are written.
  CheckerProcess(std::string program, std::string scratch);

  // Empty when the program runs, else why not.
  std::string Problem();
  const CheckerVerdict& OnBytes(const std::string& bytes);
  CheckerVerdict OnGameFolder(const std::string& folder);

 private:
  CheckerVerdict Run(const std::string& argument);

  std::string program_;
  std::string scratch_;
  std::map<std::string, CheckerVerdict> verdicts_;
};

}  // namespace tamberlo::sim
