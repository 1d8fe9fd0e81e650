// IsUtf16Text: whether the first bytes of a file are text saved as UTF-16
// ("Unicode" in Notepad), with its byte-order mark or without: then every
// other byte of plain text is a NUL, and a reader of bytes finds none of the
// names it looks for.
#pragma once

#include <string_view>

namespace tamberlo::common {

bool IsUtf16Text(std::string_view head);

}  // namespace tamberlo::common
