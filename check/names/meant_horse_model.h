// MeantHorseModel: for a name that is no horse model of the game, the model
// the player plainly meant. The name is first taken as the player sees it:
// a line pasted from the catalogue gives its model; a path and a model file's
// ending (.ydd, .ytd, .yft) are left out; letters that look Latin count as
// Latin, invisible characters as nothing. Then names are compared by their
// letters and digits alone, small or capital alike, without the a_c_horse_
// start or any end of it (c_horse_, horse_): so quotes, brackets, missing or
// extra underscores, the start left out and breed and coat written as words
// (arabian_white, Arabian (White)), in any order (White Arabian), match
// exactly; beyond that a typo or two (a letter missed, added, changed, or two
// swapped) in a long name, one in a short one.
#pragma once

#include <optional>
#include <string_view>

namespace tamberlo::check {

// The closest model; nothing when none is that close, or when two or more
// are equally close (the player's meaning is not plain then).
std::optional<std::string_view> MeantHorseModel(std::string_view written);

}  // namespace tamberlo::check
