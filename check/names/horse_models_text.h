// HorseModelsText: the players' catalogue of the horse models of the game
// (common/known_models.h), as the release zip ships it in
// Tamberlo\HorseModels.txt and tamberlo-check --list-models prints it: a few
// lines on how to use a name in Horses.dat, then every model once, grouped by
// breed, with its breed and coat in words and the models of the sample
// Horses.dat marked.
#pragma once

#include <string>
#include <string_view>

namespace tamberlo::check {

// The mark before a model of the sample Horses.dat.
inline constexpr std::string_view kSampleMark = "*";

// Lines end in lineBreak: Windows line breaks for the zip's file.
std::string HorseModelsText(std::string_view lineBreak = "\r\n");

}  // namespace tamberlo::check
