#include "host/files.h"

#include <chrono>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Defined, on Linux, by a process that holds files for its tests.
extern "C" bool TamberloFileHeld(const char* path) __attribute__((weak));
#endif

namespace tamberlo {
namespace {

bool HeldByAnotherProgram([[maybe_unused]] const std::filesystem::path& file) {
#ifndef _WIN32
  if (TamberloFileHeld != nullptr) return TamberloFileHeld(file.c_str());
#endif
  return false;
}

}  // namespace

#ifndef _WIN32
// One stat gives both the time and the size: the watch asks every second.
FileStamp StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  FileStamp stamp;
  stamp.present = true;
  auto sinceEpoch = std::chrono::seconds(status.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(status.st_mtim.tv_nsec);
  stamp.written = std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch)));
  bool regular = S_ISREG(status.st_mode);
  stamp.size = regular ? static_cast<uintmax_t>(status.st_size) : static_cast<uintmax_t>(-1);
  return stamp;
}
#else
FileStamp StampOf(const std::filesystem::path& file) {
  FileStamp stamp;
  std::error_code error;
  stamp.written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  stamp.present = true;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) stamp.size = static_cast<uintmax_t>(-1);
  return stamp;
}
#endif

std::filesystem::file_time_type FileClockNow() {
  return std::filesystem::file_time_type::clock::now();
}

#ifndef _WIN32
// The file's own calls: an open, its status, the reads, a close. The buffer
// is sized from the status, so a file that stands still reads at once.
FileRead ReadWholeFile(const std::filesystem::path& file, size_t limit, std::string& bytes) {
  bytes.clear();
  if (HeldByAnotherProgram(file)) return FileRead::kUnopened;
  int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return FileRead::kUnopened;
  struct stat status {};
  // A folder opens for reading but never reads.
  if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    return FileRead::kUnopened;
  }
  FileRead result = FileRead::kRead;
  uintmax_t size = status.st_size > 0 ? static_cast<uintmax_t>(status.st_size) : 0;
  bytes.resize(static_cast<size_t>(std::min<uintmax_t>(size, limit)) + 1);
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(std::min(have * 2, limit + 1));
    ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = FileRead::kUnopened;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
    if (have > limit) {
      result = FileRead::kTooLarge;
      break;
    }
  }
  ::close(descriptor);
  bytes.resize(std::min(have, limit));
  return result;
}
#else
FileRead ReadWholeFile(const std::filesystem::path& file, size_t limit, std::string& bytes) {
  bytes.clear();
  std::error_code ignored;
  // A folder opens for reading on some systems but never reads.
  if (HeldByAnotherProgram(file) || std::filesystem::is_directory(file, ignored))
    return FileRead::kUnopened;
  std::ifstream stream(file, std::ios::in | std::ios::binary);
  if (!stream.is_open()) return FileRead::kUnopened;
  char chunk[4096];
  for (;;) {
    stream.read(chunk, sizeof chunk);
    auto got = static_cast<size_t>(stream.gcount());
    if (got > limit - bytes.size()) return FileRead::kTooLarge;
    bytes.append(chunk, got);
    if (!stream) break;
  }
  return stream.bad() ? FileRead::kUnopened : FileRead::kRead;
}
#endif

}  // namespace tamberlo
