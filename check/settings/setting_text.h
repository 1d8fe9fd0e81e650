// How the settings review writes what a player wrote back: the bytes made
// visible, a value as a fix writes it, the line it stands on; and the bound
// past which findings are only counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamberlo::check {

// Past this many lines (or model names) with something to say, the rest are
// only counted.
inline constexpr size_t kMaxLineFindings = 30;

bool IsBlank(char c);
// Blanks (space, tab, CR, VT, FF) cut from both ends.
std::string Trimmed(std::string_view text);
// Letters A to Z made small, every other byte as it is.
std::string Lowered(std::string text);
bool HasControlBytes(std::string_view text);
// The bytes made visible, in double quotes.
std::string Quoted(std::string_view text, size_t maxShown = 100);
// A value as a fix writes it back: the player's bytes made visible, as in the
// line "As written" above it.
std::string Shown(std::string_view text);
// The value with its first decimal comma made a point: "0,5" as "0.5" and
// ",05" as "0.05".
std::string WithPoint(std::string_view text);
std::string LineLabel(size_t number);

}  // namespace tamberlo::check
