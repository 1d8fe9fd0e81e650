// ReviewToggleKey: what the plugin makes of toggle_key, the key that pauses
// and resumes the extra horses: a name that is no key (with the key meant), a
// key the game itself uses while the player rides or walks, or a key that
// works. Key names and codes come from the plugin's own table.
#pragma once

#include <string>

#include "check/report/report.h"

namespace tamberlo::check {

// `value` as the plugin read it; `where` names its line ("line 3: "), empty
// when no line sets it. Adds nothing when toggle_key is unset or empty.
void ReviewToggleKey(const std::string& value, const std::string& where, Report& report);

// The key name that `value` was most likely meant to be, or empty when none
// is close.
std::string MeantKeyName(const std::string& value);

}  // namespace tamberlo::check
