#include "world/gallows_registry.h"

#include "world/gallows_towns.h"

namespace tamberlo {
namespace {

std::map<int32_t, Gallows*> BuildGallowsByTown() {
  // Created in this order; a town already present would keep its first gallows.
  Gallows* const gallows[] = {
      NewTownGallows(kValentineArea), NewTownGallows(kBlackwaterArea), new StDanisGallows(),
      NewTownGallows(kRhodesArea),    new StrawberryGallows(),
  };
  std::map<int32_t, Gallows*> byTown;
  for (Gallows* g : gallows) byTown.emplace(g->townHash, g);
  return byTown;
}

}  // namespace

std::map<int32_t, Gallows*> GallowsByTown = BuildGallowsByTown();

}  // namespace tamberlo
