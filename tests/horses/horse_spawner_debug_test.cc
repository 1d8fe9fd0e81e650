#include <gtest/gtest.h>

#include <string>

#include "horses/horse_spawner.h"
#include "sim/world/jenkins_hash.h"
#include "tests/horses/horse_fixture.h"

namespace tamberlo {
namespace {

using HorseSpawnerDebugTest = HorseWorldTest;

// Every wild horse event logs the detection line with its distance from the
// player and spawns, whatever spawn_frequency says (it is not even read, and
// no chance is drawn); other peds neither log nor spawn.
TEST_F(HorseSpawnerDebugTest, EveryWildHorseIsLoggedAndSpawns) {
  const char* frequencyLines[] = {"spawn_frequency=0\n", "spawn_frequency=-1\n",
                                  "spawn_frequency=often\n", ""};
  int32_t ped = 100;
  for (const char* frequencyLine : frequencyLines) {
    Configure(std::string(frequencyLine) + "horse_models=" + kModel + "\n");
    world.state.AddWildHorse(++ped, {3.0f, 4.0f, 0.0f});
    world.state.SetPedTests(++ped, 9, /*valuePasses=*/false, /*pedPasses=*/true);
    world.state.AddWildHorse(++ped, {0.0f, -12.0f, 5.0f});
    for (int32_t p = ped - 2; p <= ped; ++p) world.state.AddEvent(sim::GameState::PedCreated(p));
    size_t created = world.record.ExtraHorses().size();
    host.ClearEvents();
    HorseSpawner spawner{&creator};
    spawner.cooldown = 0;
    spawner.Tick();
    host.Tick();  // the next frame: the events are gone

    EXPECT_EQ(world.record.ExtraHorses().size(), created + 2) << frequencyLine;
    EXPECT_EQ(spawner.cooldown, 30000) << frequencyLine;
    // The chance draw is RandomInt(0, 10000): never asked for.
    for (const sim::HostEvent& call : host.CallsTo(test_natives::kRandomInt)) {
      EXPECT_NE(call.args, (std::vector<uint64_t>{0, 10000})) << frequencyLine;
    }
    std::vector<std::string> said;
    for (const std::string& line : LogLines()) {
      if (line.rfind("detected", 0) == 0 || line.rfind("creating", 0) == 0)
        said.push_back(line.substr(0, line.find(" at coords")));
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "detected a wild horse spawn. distance from player: 5.000000",
                        "creating horse: A_C_Horse_Wild",
                        "detected a wild horse spawn. distance from player: 13.000000",
                        "creating horse: A_C_Horse_Wild",
                    }))
        << frequencyLine;
    // Debug mode keeps the horses: no release.
    EXPECT_EQ(host.CountCalls(test_natives::kReleasePed), 0u) << frequencyLine;
    std::filesystem::remove(dir.PluginFolder() / "Log.log");
  }
}

}  // namespace
}  // namespace tamberlo
