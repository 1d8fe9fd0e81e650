// InspectDll: whether a file is a whole Windows x64 DLL, read from its PE
// headers alone (nothing is loaded or run). A download that stopped early
// keeps valid headers but lacks the section data they call for: that is
// told apart from a file that is no DLL at all.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tamberlo::check {

struct DllImage {
  enum class Verdict {
    kX64Dll,      // a 64-bit (x86-64) Windows DLL, every section there
    kUnreadable,  // the file cannot be opened or read
    kEmpty,       // no byte at all
    kNotWindows,  // no PE image: text, a web page, another system's binary
    kNotX64Dll,   // a PE image, but a 32-bit one or a program, not an x64 DLL
    kCutOff,      // the headers of a PE image, but fewer bytes than they call for
  };
  Verdict verdict;
  uintmax_t size = 0;      // bytes in the file
  uintmax_t expected = 0;  // bytes the headers call for, with kCutOff
};

DllImage InspectDll(const std::filesystem::path& file);

}  // namespace tamberlo::check
