#include "check/settings/narrow_name.h"

namespace tamberlo::check {

// A name is bytes here, opened as they are.
std::optional<std::string> NarrowName(const std::filesystem::path& name) {
  return name.string();
}

}  // namespace tamberlo::check
