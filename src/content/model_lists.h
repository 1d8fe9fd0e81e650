// Model names: the stock horse models and the train car models, in their
// fixed order. Built at load and never changed; the lists point at text
// constants, spelled as the game spells them (capitals included).
#pragma once

#include <vector>

namespace tamberlo {

extern const std::vector<const char*> StockHorseModels;
extern const std::vector<const char*> TrainCarModels;

}  // namespace tamberlo
