#include "sim/swarm/checker_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

extern char** environ;

namespace tamberlo::sim {

CheckerProcess::CheckerProcess(std::string program, std::string scratch)
    : program_(std::move(program)), scratch_(std::move(scratch)) {}

std::string CheckerProcess::Problem() {
  if (access(program_.c_str(), X_OK) != 0)
    return "cannot run the checker " + program_ + " (give it with --checker)";
  CheckerVerdict version = Run("--version");
  if (version.status != 0 || version.out.find("Tamberlo check") == std::string::npos)
    return "the checker " + program_ + " does not answer --version: " + version.out;
  return "";
}

const CheckerVerdict& CheckerProcess::OnBytes(const std::string& bytes) {
  auto known = verdicts_.find(bytes);
  if (known != verdicts_.end()) return known->second;
  std::filesystem::path file = std::filesystem::path(scratch_) / "Horses.dat";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  CheckerVerdict verdict = Run(file.string());
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return verdicts_.emplace(bytes, std::move(verdict)).first->second;
}

CheckerVerdict CheckerProcess::OnGameFolder(const std::string& folder) {
  return Run(folder);
}

// Runs the checker with one argument, its standard output and error into one
// pipe; a checker that cannot be started answers status 127.
CheckerVerdict CheckerProcess::Run(const std::string& argument) {
  CheckerVerdict verdict{127, ""};
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return verdict;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<char*> argv = {const_cast<char*>(program_.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (;;) {
      ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got > 0) {
        verdict.out.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  close(pipeEnds[0]);
  if (spawned != 0) return verdict;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  verdict.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return verdict;
}

}  // namespace tamberlo::sim
