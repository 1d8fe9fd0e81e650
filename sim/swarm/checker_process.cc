#include "sim/swarm/checker_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Verdicts are also kept as files of the scratch folder, named by the bytes'
// hash and size: the worlds run in processes of their own, and share them.
const CheckerVerdict& CheckerProcess::OnBytes(const std::string& bytes) {
  auto known = verdicts_.find(bytes);
  if (known != verdicts_.end()) return known->second;
  uint64_t hash = 0xCBF29CE484222325ULL;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ULL;
  std::filesystem::path kept =
      std::filesystem::path(scratch_) /
      ("verdict-" + std::to_string(hash) + "-" + std::to_string(bytes.size()));
  CheckerVerdict verdict;
  std::ifstream in(kept, std::ios::binary);
  if (in >> verdict.status && in.get() == '\n') {
    verdict.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return verdicts_.emplace(bytes, std::move(verdict)).first->second;
  }
  std::filesystem::path folder = std::filesystem::path(scratch_) / std::to_string(getpid());
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  std::filesystem::path file = folder / "Horses.dat";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  verdict = Run(file.string());
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::path part = kept.string() + ".part" + std::to_string(getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << verdict.status << '\n' << verdict.out;
  }
  std::filesystem::rename(part, kept, ignored);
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
