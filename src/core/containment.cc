#include "core/containment.h"

#include <string>

#include "log/log.h"
#include "shared/notification.h"

namespace tamberlo {
namespace {

void ReportFatal(const char* message) {
  std::string text = std::string(kFatal) + message + kFatalEnd;
  WriteLog(text.c_str());
  ShowNotification(text.c_str());
}

}  // namespace

void ReportContainedFailure(const std::exception_ptr& failure) noexcept {
  try {
    WriteLog(kSomethingWrong);
    if (!failure) {
      WriteLog(kNoExceptionCaptured);
      return;
    }
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      ReportFatal(e.what());
    } catch (...) {
      // Not a standard exception: there is no message text to show.
      ReportFatal(kUnknownFailure);
    }
  } catch (...) {
    // Reporting itself failed (out of memory): the script goes on regardless.
  }
}

}  // namespace tamberlo
