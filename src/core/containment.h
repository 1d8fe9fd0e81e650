// Reporting of a failure that the script catches so that it goes on running.
#pragma once

#include <exception>

namespace tamberlo {

// The report's log lines: kSomethingWrong, then kNoExceptionCaptured or
// kFatal + the failure's message + kFatalEnd (also the notification's text);
// kUnknownFailure stands for the message of a failure that has none.
inline constexpr const char* kSomethingWrong = "Something wrong happened";
inline constexpr const char* kNoExceptionCaptured = "No exception captured.";
inline constexpr const char* kFatal = "Fatal: ";
inline constexpr const char* kFatalEnd = ", check the logs for more info.";
inline constexpr const char* kUnknownFailure = "unknown failure (not a standard exception)";

// Writes "Something wrong happened" and then either "No exception captured."
// or the "Fatal: " text, which is also shown as a notification. Never raises.
void ReportContainedFailure(const std::exception_ptr& failure) noexcept;

// Runs `step`; a failure raised by it is reported and does not leave.
template <typename Step>
void RunContained(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
    ReportContainedFailure(std::current_exception());
  }
}

}  // namespace tamberlo
