// TamberloCheck.exe: the settings checker for players. Double-clicked in the
// game folder it checks the install there; its window stays open until
// Enter is pressed when it has a console of its own.
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "check/checker.h"

namespace {

std::string Utf8Of(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the final NUL
  return text;
}

// The arguments as the player typed them, whatever the ANSI code page: the
// name of a game folder may hold any letter.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The report's UTF-8 text: on a console as its letters, whatever the
// console's code page; into a file or a pipe as it is.
void Write(DWORD which, const std::string& text) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  (which == STD_ERROR_HANDLE ? std::cerr : std::cout) << text << std::flush;
}

}  // namespace

int main() {
  std::ostringstream out;
  std::ostringstream err;
  int status = tamberlo::check::RunChecker("TamberloCheck.exe", Arguments(), out, err);
  Write(STD_OUTPUT_HANDLE, out.str());
  Write(STD_ERROR_HANDLE, err.str());
  // Alone on its console: Explorer made it for this process and closes it
  // when the process ends, before the player could read the report.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) {
    std::cout << "\nPress Enter to close this window." << std::flush;
    std::string line;
    std::getline(std::cin, line);
  }
  return status;
}
