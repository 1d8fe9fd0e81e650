/*
 * Builds one 512-byte block of Windows image headers and writes it under each placeholder name, as
 * a program or as a DLL by the name's ending. The block starts as zeros, so a header field that is
 * not set, such as the section count, reads as 0.
 */
#include "sim/run/game_placeholders.h"

#include <cstdint>
#include <string_view>

#include "sim/run/option_checks.h"

namespace tamberlo::sim {
namespace {

constexpr size_t kPeAt = 0x40;  // where the DOS header says the PE header is
constexpr uint16_t kMachineX64 = 0x8664;
constexpr uint16_t kOptionalHeaderSize = 240;  // of a PE32+ image
constexpr uint16_t kExecutableImage = 0x0002;
constexpr uint16_t kLargeAddressAware = 0x0020;
constexpr uint16_t kFileIsDll = 0x2000;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint16_t kWindowsGui = 2;
constexpr uint32_t kDataDirectories = 16;

// Writes the low `width` bytes of `value`, lowest first as PE headers store them: 0x8664 in two
// bytes becomes 64 86. The string must already reach `at + width`, as nothing here grows it.
void Put(std::string& bytes, size_t at, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string PlaceholderImage(bool dll) {
  std::string bytes(kFileAlignment, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  Put(bytes, 0x3C, kPeAt, 4);
  // The explicit length keeps the two zero bytes, which a plain C string would lose.
  bytes.replace(kPeAt, 4, std::string_view("PE\0\0", 4));
  // The file header: no section, then the optional header.
  size_t file = kPeAt + 4;
  Put(bytes, file, kMachineX64, 2);
  Put(bytes, file + 16, kOptionalHeaderSize, 2);
  Put(bytes, file + 18, kExecutableImage | kLargeAddressAware | (dll ? kFileIsDll : 0), 2);
  // 0x40 + 4 + 20 puts this header at byte 88; its 240 bytes end at 328, within the 512.
  size_t optional = file + 20;
  Put(bytes, optional, kPe32PlusMagic, 2);
  Put(bytes, optional + 32, kSectionAlignment, 4);
  Put(bytes, optional + 36, kFileAlignment, 4);
  Put(bytes, optional + 56, kSectionAlignment, 4);  // size of the image: the headers
  Put(bytes, optional + 60, kFileAlignment, 4);     // size of the headers
  Put(bytes, optional + 68, kWindowsGui, 2);
  Put(bytes, optional + 108, kDataDirectories, 4);
  return bytes;
}

std::string WritePlaceholders(const std::filesystem::path& gameDir) {
  for (std::string_view name : kPlaceholderFiles) {
    bool program = name.size() > 4 && name.substr(name.size() - 4) == ".exe";
    std::string problem = WriteFile(gameDir / name, PlaceholderImage(!program));
    // The first failure ends the loop, and files written before it stay.
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace tamberlo::sim
