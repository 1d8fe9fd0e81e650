/*
 * Puts questions to the checker program and brings back its exit status and output, either over
 * two pipes to one kept running or from a new process for each question. OnBytes looks in memory,
 * then in the scratch folder, and only then writes the bytes to a file and calls Run. Run asks the
 * batch first and falls back to Spawn when that gives no verdict. Once an exchange with the batch
 * breaks down its pipes are closed, so later questions go to Spawn until Start is called again.
 */
#include "sim/swarm/checker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

extern char** environ;

namespace tamberlo::sim {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    // A pipe may take only part of the bytes: if 6 of 10 went, the next write starts at byte 6.
    at += static_cast<size_t>(put);
  }
  return true;
}

// Appends what `fd` has to `into`; false at its end or on an error.
bool ReadMore(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into.append(buffer, static_cast<size_t>(got));
    // Returns after one successful read: the batch program keeps its end open between answers, so
    // reading to the end would block.
    return true;
  }
}

}  // namespace

bool CheckerBatch::Start() {
  Stop();
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0) return false;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  std::string option = "--batch";
  std::vector<char*> argv = {const_cast<char*>(program_.c_str()), option.data(), nullptr};
  int spawned = posix_spawn(&child_, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies by now. If output[1] stayed open here, a read would never see the
  // end of the output after the child died.
  close(input[0]);
  close(output[1]);
  toChild_ = input[1];
  fromChild_ = output[0];
  // The pipe ends are stored before this test so that Forget can close them.
  if (spawned != 0) {
    child_ = -1;
    Forget();
    return false;
  }
  return true;
}

bool CheckerBatch::Running() {
  // After a failed Ask the pipes are closed while child_ is still set. This then answers false,
  // and Stop, which Start calls first, ends and reaps that child.
  if (child_ < 0 || toChild_ < 0) return false;
  int status = 0;
  pid_t ended = waitpid(child_, &status, WNOHANG);
  if (ended == 0) return true;
  // Once waited for, the process number may be given to another process, so it must not be kept
  // for a later kill.
  child_ = -1;
  Forget();
  return false;
}

void CheckerBatch::Stop() {
  Forget();
  if (child_ < 0) return;
  kill(child_, SIGKILL);  // it may be in the middle of an answer no one reads
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

void CheckerBatch::Forget() {
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  toChild_ = fromChild_ = -1;
  // Bytes left from the old program would otherwise be read as the next one's answer.
  pending_.clear();
}

std::optional<CheckerVerdict> CheckerBatch::Ask(const std::string& argument) {
  // A line break inside the argument would make two questions of it and put the answers out of
  // step.
  if (toChild_ < 0 || argument.find('\n') != std::string::npos) return std::nullopt;
  // A program gone would end this process with SIGPIPE: its write fails instead.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before = {};
  sigaction(SIGPIPE, &ignore, &before);
  bool sent = WriteAll(toChild_, argument + "\n");
  sigaction(SIGPIPE, &before, nullptr);
  // "STATUS SIZE\n", then SIZE bytes.
  size_t end = std::string::npos;
  while (sent && (end = pending_.find('\n')) == std::string::npos) {
    if (!ReadMore(fromChild_, pending_)) break;
  }
  if (end == std::string::npos) {
    Forget();
    return std::nullopt;
  }
  CheckerVerdict verdict;
  char* after = nullptr;
  // For "0 12\n" strtol gives status 0 and leaves `after` at the space, from where strtoull reads
  // size 12.
  verdict.status = static_cast<int>(std::strtol(pending_.c_str(), &after, 10));
  size_t size = std::strtoull(after, nullptr, 10);
  // Drops the header only: the read that brought it may have brought part of the output too.
  pending_.erase(0, end + 1);
  while (pending_.size() < size) {
    if (!ReadMore(fromChild_, pending_)) {
      Forget();
      return std::nullopt;
    }
  }
  verdict.out = pending_.substr(0, size);
  pending_.erase(0, size);
  return verdict;
}

CheckerProcess::CheckerProcess(std::string program, std::string scratch, CheckerBatch* batch)
    : program_(std::move(program)), scratch_(std::move(scratch)), batch_(batch) {}

std::string CheckerProcess::Problem() {
  if (access(program_.c_str(), X_OK) != 0)
    return "cannot run the checker " + program_ + " (give it with --checker)";
  // Goes to Spawn directly, so the program itself is tried even when a batch is there.
  CheckerVerdict version = Spawn("--version");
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
  // The file holds the status, a line break and the output, as in "2\nabc". One that is absent or
  // does not begin this way leads to a new run.
  if (in >> verdict.status && in.get() == '\n') {
    verdict.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return verdicts_.emplace(bytes, std::move(verdict)).first->second;
  }
  // The process number keeps worlds that run at the same time from writing over each other's
  // Horses.dat.
  std::filesystem::path folder = std::filesystem::path(scratch_) / std::to_string(getpid());
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  std::filesystem::path file = folder / "Horses.dat";
  {
    // The block closes the stream, so the bytes are in the file before the checker opens it.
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
  // Renaming within one folder swaps the whole file in at once, so another process never reads
  // half a verdict. If it fails, the verdict is still kept in memory.
  std::filesystem::rename(part, kept, ignored);
  // Map entries stay in place when others are added, so the returned reference holds as long as
  // this object does.
  return verdicts_.emplace(bytes, std::move(verdict)).first->second;
}

CheckerVerdict CheckerProcess::OnGameFolder(const std::string& folder) {
  // Not kept by path, since a folder's contents can change while its path stays the same.
  return Run(folder);
}

CheckerVerdict CheckerProcess::Run(const std::string& argument) {
  if (batch_ != nullptr) {
    if (std::optional<CheckerVerdict> verdict = batch_->Ask(argument)) return *verdict;
  }
  return Spawn(argument);
}

// Runs the checker with one argument, its standard output and error into one
// pipe; a checker that cannot be started answers status 127.
CheckerVerdict CheckerProcess::Spawn(const std::string& argument) {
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
  // Without this the read loop would wait for ever, as this process would itself hold the pipe
  // open for writing.
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit.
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
  // A checker ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
  verdict.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return verdict;
}

}  // namespace tamberlo::sim
