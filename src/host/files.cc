#include "host/files.h"

#include <chrono>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>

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

}  // namespace tamberlo
