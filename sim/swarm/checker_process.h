// CheckerProcess: the settings checker (tamberlo-check) as a program of its
// own, the way a player runs it, on a settings file or a game folder: started
// for each question, or asked through a CheckerBatch that keeps one running.
// Verdicts on settings files are kept by their bytes: the same file is
// checked once.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "sim/run/checker_agreement.h"

namespace tamberlo::sim {

// One checker program kept running (`tamberlo-check --batch`) and asked one
// argument at a time over two pipes, which close on exec. Started by the
// swarm before it forks a world's process, it serves one world at a time: the
// world's process asks through the pipes it inherited.
class CheckerBatch {
 public:
  explicit CheckerBatch(std::string program) : program_(std::move(program)) {}
  ~CheckerBatch() { Stop(); }
  CheckerBatch(const CheckerBatch&) = delete;
  CheckerBatch& operator=(const CheckerBatch&) = delete;

  // Starts the program, after stopping the one that ran; false when it cannot.
  bool Start();
  // Whether the program started here still runs (for the process that started it).
  bool Running();
  // Ends the program and waits for it.
  void Stop();
  // The verdict on `argument` (one line); nothing when the program is gone or
  // answers out of turn, and from then on in this process.
  std::optional<CheckerVerdict> Ask(const std::string& argument);

 private:
  void Forget();

  std::string program_;
  pid_t child_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;  // read past the answer's header
};

class CheckerProcess {
 public:
  // `program`: the checker's executable; `scratch`: a folder of the caller's
  // where the files to check are written; `batch`: one kept running to ask
  // first, or nullptr to start the program for each question.
  CheckerProcess(std::string program, std::string scratch, CheckerBatch* batch = nullptr);

  // Empty when the program runs, else why not.
  std::string Problem();
  const CheckerVerdict& OnBytes(const std::string& bytes);
  CheckerVerdict OnGameFolder(const std::string& folder);

 private:
  CheckerVerdict Run(const std::string& argument);
  CheckerVerdict Spawn(const std::string& argument);

  std::string program_;
  std::string scratch_;
  CheckerBatch* batch_;
  std::map<std::string, CheckerVerdict> verdicts_;
};

}  // namespace tamberlo::sim
