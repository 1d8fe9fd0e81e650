#include "check/install/dll_image.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace tamberlo::check {
namespace {

constexpr uint16_t kMachineX64 = 0x8664;
constexpr uint16_t kFileIsDll = 0x2000;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kSectionHeaderSize = 40;
// Headers and section table of any sane image fit in this; a section table
// that reaches beyond it is not one a loader would take either.
constexpr size_t kHeaderBytes = 64 * 1024;

// Little-endian reads of the header bytes; false when `at` lies beyond them.
bool Read16(const std::string& bytes, size_t at, uint16_t& value) {
  if (at + 2 > bytes.size()) return false;
  value = static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                static_cast<uint8_t>(bytes[at + 1]) << 8);
  return true;
}

bool Read32(const std::string& bytes, size_t at, uint32_t& value) {
  uint16_t low = 0;
  uint16_t high = 0;
  if (!Read16(bytes, at, low) || !Read16(bytes, at + 2, high)) return false;
  value = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16;
  return true;
}

}  // namespace

DllImage InspectDll(const std::filesystem::path& file) {
  DllImage image{DllImage::Verdict::kUnreadable};
  std::error_code error;
  image.size = std::filesystem::file_size(file, error);
  if (error) return image;
  std::ifstream in(file, std::ios::binary);
  if (!in) return image;
  if (image.size == 0) {
    image.verdict = DllImage::Verdict::kEmpty;
    return image;
  }
  std::string bytes(static_cast<size_t>(std::min<uintmax_t>(image.size, kHeaderBytes)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));

  // Whatever the headers call for and the file lacks is a cut-off image,
  // once it has begun as one ("MZ").
  auto cutOff = [&image](uintmax_t needed) {
    image.verdict = DllImage::Verdict::kCutOff;
    image.expected = needed;
    return image;
  };
  if (bytes.rfind("MZ", 0) != 0) {
    image.verdict = DllImage::Verdict::kNotWindows;
    return image;
  }
  uint32_t peAt = 0;
  if (!Read32(bytes, 0x3C, peAt)) return cutOff(0x40);
  if (peAt > kHeaderBytes) {
    image.verdict = DllImage::Verdict::kNotWindows;
    return image;
  }
  // Signature and file header (24 bytes), then the optional header's magic.
  uint16_t machine = 0;
  uint16_t sections = 0;
  uint16_t optionalSize = 0;
  uint16_t characteristics = 0;
  uint16_t magic = 0;
  if (peAt + 26u > bytes.size()) {
    if (image.size < peAt + 26u) return cutOff(peAt + 26u);
    image.verdict = DllImage::Verdict::kNotWindows;
    return image;
  }
  if (bytes.compare(peAt, 4, std::string("PE\0\0", 4)) != 0) {
    image.verdict = DllImage::Verdict::kNotWindows;
    return image;
  }
  Read16(bytes, peAt + 4, machine);
  Read16(bytes, peAt + 6, sections);
  Read16(bytes, peAt + 20, optionalSize);
  Read16(bytes, peAt + 22, characteristics);
  Read16(bytes, peAt + 24, magic);
  if (machine != kMachineX64 || magic != kPe32PlusMagic || (characteristics & kFileIsDll) == 0) {
    image.verdict = DllImage::Verdict::kNotX64Dll;
    return image;
  }
  size_t table = peAt + 24u + optionalSize;
  size_t tableEnd = table + size_t{sections} * kSectionHeaderSize;
  if (tableEnd > kHeaderBytes) {
    image.verdict = DllImage::Verdict::kNotWindows;
    return image;
  }
  if (tableEnd > bytes.size()) return cutOff(tableEnd);
  uintmax_t needed = tableEnd;
  for (size_t i = 0; i < sections; ++i) {
    uint32_t rawSize = 0;
    uint32_t rawAt = 0;
    Read32(bytes, table + i * kSectionHeaderSize + 16, rawSize);
    Read32(bytes, table + i * kSectionHeaderSize + 20, rawAt);
    if (rawSize > 0) needed = std::max<uintmax_t>(needed, uintmax_t{rawAt} + rawSize);
  }
  if (image.size < needed) return cutOff(needed);
  image.verdict = DllImage::Verdict::kX64Dll;
  return image;
}

}  // namespace tamberlo::check
