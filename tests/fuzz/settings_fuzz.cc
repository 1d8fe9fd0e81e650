// Fuzzes what a player can put into Horses.dat: the bytes are loaded as a
// settings file, then every key is read as text, as a float and as a list.
// Every float is checked against the C library: GetFloat must give what
// strtof gives in the "C" locale, bit for bit, and fail where strtof does.
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/dict_data_file.h"

namespace {

// The target's own folder in the temporary folder (TMPDIR), gone at exit.
const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "tamberlo-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    return name;
  }();
  return folder;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

const std::string& SettingsPath() {
  static const std::string path = [] {
    std::string settings = ScratchFolder() + "/Horses.dat";
    std::atexit(RemoveScratchFolder);
    return settings;
  }();
  return path;
}

enum class Outcome { kValue, kInvalid, kOutOfRange };

struct Reading {
  Outcome outcome;
  float value;
};

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// glibc 2.36 drops the 25th significant bit of a hexadecimal number whose
// result is subnormal when no bit follows it: the value may be rounded the
// wrong way and the range error missed. Such a number is exact in a double,
// whose conversion to float rounds correctly and flags the underflow.
void MendHexSubnormal(const char* text, const char* end, float& value, int& error) {
  const char* p = text;
  while (IsCSpace(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && end > p + 1;
  if (!hex || std::fabs(value) > FLT_MIN) return;
  double exact = std::strtod(text, nullptr);
  int exponent = 0;
  auto significand = static_cast<uint64_t>(std::ldexp(std::frexp(std::fabs(exact), &exponent), 53));
  if (exact == 0 || __builtin_ctzll(significand) != 53 - 25) return;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile double source = exact;
  value = static_cast<float>(source);
  error = std::fetestexcept(FE_UNDERFLOW) ? ERANGE : 0;
}

// What std::stof makes of the text with the C library's strtof ("C" locale,
// the fuzzer never changes it).
Reading ReadWithStrtof(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(start, &end);
  int error = errno;
  if (end == start) return {Outcome::kInvalid, 0.0f};
  MendHexSubnormal(start, end, value, error);
  if (error == ERANGE) return {Outcome::kOutOfRange, 0.0f};
  return {Outcome::kValue, value};
}

Reading ReadWithGetFloat(const tamberlo::DictDataFile& settings, const std::string& key) {
  try {
    return {Outcome::kValue, settings.GetFloat(key, 0.05f)};
  } catch (const std::invalid_argument& e) {
    if (std::strcmp(e.what(), "invalid stof argument") != 0) std::abort();
    return {Outcome::kInvalid, 0.0f};
  } catch (const std::out_of_range& e) {
    if (std::strcmp(e.what(), "stof argument out of range") != 0) std::abort();
    return {Outcome::kOutOfRange, 0.0f};
  }
}

bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  }
  uint32_t bitsA = 0;
  uint32_t bitsB = 0;
  std::memcpy(&bitsA, &a, sizeof a);
  std::memcpy(&bitsB, &b, sizeof b);
  return bitsA == bitsB;
}

void CompareWithStrtof(const tamberlo::DictDataFile& settings, const std::string& key) {
  const std::string& text = settings.GetText(key);
  Reading ours = ReadWithGetFloat(settings, key);
  if (text.empty()) {
    if (ours.outcome != Outcome::kValue || ours.value != 0.05f) std::abort();
    return;
  }
  Reading theirs = ReadWithStrtof(text);
  if (ours.outcome != theirs.outcome ||
      (ours.outcome == Outcome::kValue && !SameFloat(ours.value, theirs.value))) {
    std::fprintf(stderr, "GetFloat differs from strtof on \"%s\": %d %a against %d %a\n",
                 text.c_str(), static_cast<int>(ours.outcome), ours.value,
                 static_cast<int>(theirs.outcome), theirs.value);
    std::abort();
  }
}

void ReadEveryWay(tamberlo::DictDataFile& settings, const std::string& key) {
  CompareWithStrtof(settings, key);
  const tamberlo::TextList& list = settings.GetList(key);
  if (&list != &settings.GetList(key) && !list.empty()) std::abort();  // a list is split once
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tamberlo::DictDataFile settings(SettingsPath().c_str());
  settings.Load();
  ReadEveryWay(settings, "spawn_frequency");
  ReadEveryWay(settings, "horse_models");
  // Every key the file may hold: the text before the first "=" of each line.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : tamberlo::SplitText(bytes, '\n')) {
    std::string key = line.substr(0, line.find('='));
    ReadEveryWay(settings, key);
  }
  return 0;
}
