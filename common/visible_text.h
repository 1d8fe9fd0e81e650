// VisibleText: a text as a reader can see it in a console or a file: control
// bytes and bytes beyond ASCII written as escapes (\t, \r, \0, \xNN), and a
// huge text cut, with its full size given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamberlo::common {

std::string VisibleText(std::string_view text, size_t maxShown = 100);

}  // namespace tamberlo::common
