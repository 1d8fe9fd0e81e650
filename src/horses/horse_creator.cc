/*
 * Draws a model name from the settings, has the host load that model, and creates a ped of it at
 * the given position. CreateHorse and CreatePed both go through LoadAndCreatePed, which may wait
 * over several ticks before it returns. A failed load is logged there, so callers only have to
 * stop.
 */
#include "horses/horse_creator.h"

#include <string>

#include "data/dict_data_file.h"
#include "horses/distance_text.h"
#include "host/host.h"
#include "host/native.h"
#include "host/natives.h"
#include "log/log.h"
#include "shared/debug_switch.h"
#include "shared/notification.h"
#include "shared/player.h"
#include "shared/position.h"

namespace tamberlo {

HorseCreator* TheHorseCreator = nullptr;

namespace {

constexpr uint32_t kHorseBlip = 0xB04092F8;

// Asks the host to load the model and waits one tick at a time until it is
// loaded; false when it is still not loaded after `maxWaits` waits.
bool LoadModel(uint32_t hash, int maxWaits) {
  Invoke(natives::kRequestModel, hash, 0);
  for (int waits = 0; !Invoke<bool>(natives::kModelLoaded, hash); ++waits) {
    // Tested after the loaded check, so a limit of 300 allows 300 waits and 301 checks; a model
    // already loaded costs no wait.
    if (waits == maxWaits) return false;
    scriptWait(0);
  }
  return true;
}

}  // namespace

void HorseCreator::CreateHorse(const Vector3& position) {
  const std::string* model = RandomElement(Settings->GetList(kHorseModelsKey));
  if (model == nullptr) {
    WriteLog(std::string(kNoHorseModel) + Settings->Path());
    return;
  }
  std::string distance = DistanceText(DistanceToEntity(position, PlayerPed));
  // Written before the load, so a model that fails leaves this line followed by kModelDidNotLoad.
  WriteLog(kCreatingHorse + *model + kHorseAtCoords + PositionText(position) + kDistanceFromPlayer +
           distance);
  std::optional<int32_t> created = LoadAndCreatePed(model->c_str(), position);
  if (!created) return;
  int32_t ped = *created;
  Invoke(natives::kPedKeepTasks, ped, 1);
  if (IsDebugMode()) {
    ShowNotification("spawned a horse");
    int32_t blip = AddBlipForEntity(ped, kHorseBlip);
    SetBlipName(blip, model->c_str());
    // Leaves before kReleasePed: a debug horse is marked but not released here.
    return;
  }
  Invoke(natives::kReleasePed, &ped);
}

int32_t HorseCreator::CreatePed(const char* model, const Vector3& position) {
  // Folds a failed load into 0; CreateHorse uses the optional instead, so it can tell that from a
  // handle of 0.
  return LoadAndCreatePed(model, position).value_or(0);
}

std::optional<int32_t> HorseCreator::LoadAndCreatePed(const char* model, const Vector3& position) {
  uint32_t hash = NameHash(model);
  if (!LoadModel(hash, kModelLoadWaits)) {
    WriteLog(std::string(kModelDidNotLoad) + model);
    return std::nullopt;
  }
  auto ped = Invoke<int32_t>(natives::kCreatePed, hash, position.x, position.y, position.z, 0.0f, 0,
                             0, 0, 0);
  Invoke(natives::kPedConfigFlag, ped, 130, 0);
  Invoke(natives::kPedOutfit, ped, 1);
  return ped;
}

int32_t HorseCreator::AddBlipForEntity(int32_t entity, uint32_t blipType) {
  return Invoke<int32_t>(natives::kAddBlip, blipType, entity);
}

void HorseCreator::SetBlipName(int32_t blip, const char* text) {
  uint64_t name = WrapText(text);
  Invoke(natives::kSetBlipName, blip, name);
}

}  // namespace tamberlo
