// What the plugin asks of the file system while the game runs: how a file
// stands (its last-write time and size), the file clock, and a whole read of
// a file that may be held by another program. Nothing here throws, and no
// file stays open after a call.
//
// On Linux the process that loads the plugin may define
// `extern "C" bool TamberloFileHeld(const char* path)` (the test host does,
// for the files its tests hold): a file it answers true for does not open, as
// a file that another program holds with no sharing does not open on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tamberlo {

// What the file system says of a file, to tell a save: two stamps of one file
// differ when it was saved again, unless the save kept both its time and its
// size. The time is only as fine as the file system keeps it (whole seconds
// through the Windows C runtime, two seconds on FAT).
struct FileStamp {
  bool present = false;  // false: the file is not there or cannot be looked at
  std::filesystem::file_time_type written{};
  uintmax_t size = 0;

  bool operator==(const FileStamp& other) const {
    return present == other.present && written == other.written && size == other.size;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of `file` now. A folder in the file's place is present, with a
// size no file of the plugin's reaches.
FileStamp StampOf(const std::filesystem::path& file);

// Now, by the clock of FileStamp::written.
std::filesystem::file_time_type FileClockNow();

enum class FileRead {
  kRead,      // `bytes` holds the whole file
  kUnopened,  // missing, a folder, held by another program, or a read failed
  kTooLarge,  // more than the limit: `bytes` holds part of it
};

// Reads the whole of `file` into `bytes`, which keeps its storage from one
// read to the next; stops at more than `limit` bytes.
FileRead ReadWholeFile(const std::filesystem::path& file, size_t limit, std::string& bytes);

}  // namespace tamberlo
