/*
 * Hands each line to the sink if one is set; otherwise stamps it with the local time and appends
 * it to the log file. Both WriteLog overloads end in WriteLine, which shares one stream between
 * calls and so must leave it closed and without error flags on every path.
 */
#include "log/log.h"

#include <fstream>
#include <utility>

namespace tamberlo {
namespace {

// The one stream that every log call opens and closes again.
std::ofstream logStream;
LogSink logSink = nullptr;

}  // namespace

std::string LogTimeStamp(const std::tm& time) {
  std::string stamp = "[";
  stamp += std::to_string(time.tm_mday);
  stamp += '/';
  // tm_mon counts from 0 and tm_year from 1900: 5 and 124 are written as 6 and 2024.
  stamp += std::to_string(time.tm_mon + 1);
  stamp += '/';
  stamp += std::to_string(time.tm_year + 1900);
  stamp += ' ';
  stamp += std::to_string(time.tm_hour);
  stamp += ':';
  stamp += std::to_string(time.tm_min);
  stamp += ':';
  stamp += std::to_string(time.tm_sec);
  stamp += "] ";
  return stamp;
}

namespace {

void WriteLine(const char* text, size_t length) {
  if (logSink != nullptr) {
    logSink(std::string_view(text, length));
    return;
  }
  try {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    logStream.open(kLogPath, std::ios::out | std::ios::app);
    if (!logStream.is_open()) {
      // A failed open sets the stream's fail flag, which would otherwise stay for the next call.
      logStream.clear();
      return;
    }
    std::string line = LogTimeStamp(local);
    line.append(text, length);
    logStream << line << '\n';
    logStream.close();
    logStream.clear();
  } catch (...) {
    // The log never raises: it serves failure handlers too.
    if (logStream.is_open()) logStream.close();
    logStream.clear();
  }
}

}  // namespace

void SetLogSink(LogSink sink) {
  logSink = sink;
}

void WriteLog(const char* text) {
  // Null becomes an empty text, because length() needs a valid string.
  if (text == nullptr) text = "";
  WriteLine(text, std::char_traits<char>::length(text));
}

void WriteLog(std::string text) {
  WriteLine(text.data(), text.size());
}

}  // namespace tamberlo
