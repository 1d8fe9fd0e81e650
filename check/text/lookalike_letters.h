// Characters beyond ASCII that a player cannot tell from plain ones, as a
// copy from a web page or a keyboard of another language leaves them in a
// name: letters of other scripts that look Latin (Cyrillic a, o; fullwidth
// letters), invisible ones (a zero-width space, a soft hyphen) and blanks of
// another kind (a no-break space).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamberlo::check {

// `text` as the player sees it: each look-alike letter as the ASCII letter it
// looks like, each invisible character gone, each other blank a space. Bytes
// that are none of these stay as they are.
std::string AsSeen(std::string_view text);

// The first such character in `text`, in words with its bytes shown
// ("the Cyrillic letter \xD0\xB0, which looks like a"), or nothing.
std::optional<std::string> FirstLookalike(std::string_view text);

}  // namespace tamberlo::check
