// Reporting of a failure that the script catches so that it goes on running.
#pragma once

#include <exception>

namespace tamberlo {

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
