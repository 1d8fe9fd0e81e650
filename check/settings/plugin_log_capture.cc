#include "check/settings/plugin_log_capture.h"

#include <string_view>

#include "common/visible_text.h"
#include "log/log.h"

namespace tamberlo::check {
namespace {

// At most this many messages are kept: a file of many bad lines cannot grow
// the capture without bound (the plugin stops at the first one anyway).
constexpr size_t kMaxMessages = 1000;

std::vector<std::string> captured;

void Capture(std::string_view text) {
  try {
    if (captured.size() < kMaxMessages) captured.push_back(common::VisibleText(text, 160));
  } catch (...) {
    // A sink never throws; a message that cannot be kept is dropped.
  }
}

}  // namespace

PluginLogCapture::PluginLogCapture() {
  captured.clear();
  SetLogSink(Capture);
}

PluginLogCapture::~PluginLogCapture() {
  SetLogSink(nullptr);
}

const std::vector<std::string>& PluginLogCapture::Messages() const {
  return captured;
}

}  // namespace tamberlo::check
