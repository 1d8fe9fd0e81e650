#include "core/script_main.h"

#include <exception>
#include <string_view>

#include "core/active_objects.h"
#include "core/containment.h"
#include "core/version.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"
#include "horses/spawn_switch.h"
#include "host/host.h"
#include "log/log.h"
#include "shared/debug_switch.h"
#include "shared/player.h"
#include "ui/debug_tools.h"
#include "ui/pending_displays.h"
#include "ui/screen_text.h"
#include "world/hideouts.h"
#include "world/numbered_points.h"
#include "world/world_catalog.h"

namespace tamberlo {
namespace {

static_assert(std::string_view(kBanner).substr(0, std::string_view(kBannerStart).size()) ==
              kBannerStart);

// The objects that start-up creates live until the process ends.
void CreateStartupObjects() {
  Hideouts = new HideoutRegistry();
  NumberedMapPoints = new NumberedPoints();
  World = new WorldCatalog(Hideouts, NumberedMapPoints);
  TheHorseCreator = new HorseCreator();
  TheHorseSpawner = new HorseSpawner(TheHorseCreator);
  TheSpawnSwitch = new SpawnSwitch();
}

}  // namespace

bool Startup() {
  PlayerPed = QueryPlayerPed();
  WriteLog(kBanner);
  scriptWait(0);
  // The watch stamps the file before it is read, and holds it against the
  // bytes start-up parsed, so that an edit saved while start-up reads it is
  // noticed: by its stamp at the first look, or by its bytes.
  TheSettingsWatch = new SettingsWatch(PluginFilePath(kSettingsFileName));
  if (!LoadSettings()) return false;
  TheSettingsWatch->Watch(Settings);
  scriptWait(0);
  CreateStartupObjects();
  return true;
}

void RunPass() {
  PlayerPed = QueryPlayerPed();
  ReleaseOldDrawnTexts();
  // An edited Horses.dat, looked at once a second, applies from this pass on.
  if (TheSettingsWatch != nullptr && TheSettingsWatch->ClockDue())
    RunContained([] { TheSettingsWatch->LookIfDue(); });
  RunContained([] {
    RunActiveObjects();
    FlushPendingDisplays();
    // The player's key may have paused the extra horses: the spawner then
    // reads no event and keeps its cooldown until the key resumes them.
    if (TheSpawnSwitch == nullptr || TheSpawnSwitch->SpawningOn()) TheHorseSpawner->Tick();
  });
  // The debug tools are contained apart: a failure of theirs (a horse that
  // cannot be created) is reported like the steps' own and does not end the
  // script, and the steps above have all run by then.
  if (IsDebugMode()) RunContained(RunDebugTools);
  scriptWait(0);
}

void ScriptMain() {
  bool ready = false;
  // Start-up has no failure of its own beyond the settings, but building the
  // start-up objects can run out of memory: report it the way a pass does and
  // end the script, since the objects the passes need may be missing.
  try {
    ready = Startup();
  } catch (...) {
    ReportContainedFailure(std::current_exception());
  }
  if (!ready) {
    WriteLog(kFailedToLoad);
    return;
  }
  for (;;) RunPass();
}

}  // namespace tamberlo
