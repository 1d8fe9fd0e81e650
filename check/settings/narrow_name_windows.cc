#include <windows.h>

#include "check/settings/narrow_name.h"

namespace tamberlo::check {
namespace {

// The name in the ANSI code page, or nothing when a letter has no place in
// it (Windows would open a look-alike or "?" in its place).
std::optional<std::string> AnsiName(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  UINT codePage = GetACP();
  // UTF-8 as the ANSI code page takes neither the flag nor the question.
  DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  BOOL* askLossy = codePage == CP_UTF8 ? nullptr : &lossy;
  int length = static_cast<int>(wide.size());
  int size =
      WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, askLossy);
  if (size <= 0 || lossy) return std::nullopt;
  std::string narrow(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(codePage, flags, wide.data(), length, narrow.data(), size, nullptr,
                          askLossy) != size ||
      lossy)
    return std::nullopt;
  return narrow;
}

}  // namespace

std::optional<std::string> NarrowName(const std::filesystem::path& name) {
  if (std::optional<std::string> ansi = AnsiName(name.native())) return ansi;
  std::wstring shortName(MAX_PATH, L'\0');
  DWORD length =
      GetShortPathNameW(name.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  if (length == 0 || length >= shortName.size()) return std::nullopt;
  shortName.resize(length);
  return AnsiName(shortName);
}

}  // namespace tamberlo::check
