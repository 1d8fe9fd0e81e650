// The Windows runner of the end-to-end scenarios: loads the stand-in host
// library, connects it to the test host, and runs each scenario against
// Tamberlo.asi installed in a fresh game folder.
//
//   tamberlo_wine_runner --list        the scenarios' names, one a line
//   tamberlo_wine_runner [name...]     runs the named scenarios, or all
//   tamberlo_wine_runner --world SEED:WORLD [--trace FILE]
//                                      runs one world of a swarm (runner/swarm_world.h)
//
// Prints "PASS name" or "FAIL name" followed by its failures; exits 1 when a
// scenario failed and 2 when the stand-in or a name is missing.
//
// With TAMBERLO_RUNNER_CRASH_AFTER=name in the environment, the runner aborts
// right after reporting that scenario: wine-tests.sh must count a runner that
// prints PASS and then crashes as failed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/swarm_world.h"
#include "sim/scenarios/scenario.h"
#include "standin/stand_in_host.h"

namespace {

using tamberlo::sim::AllScenarios;
using tamberlo::sim::Checks;
using tamberlo::sim::Scenario;

std::filesystem::path RunnerFolder() {
  std::vector<char> path(MAX_PATH);
  DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::filesystem::path(std::string(path.data(), length)).parent_path();
}

// The test host's exports (sim/host/test_host.cc), behind the stand-in.
const tamberlo::standin::HostFunctions kTestHost = {
    scriptRegister,
    scriptUnregister,
    scriptWait,
    keyboardHandlerRegister,
    keyboardHandlerUnregister,
    nativeInit,
    nativePush64,
    nativeCall,
};

bool ConnectStandIn(const std::filesystem::path& folder) {
  std::string path = (folder / "ScriptHookRDR2.dll").string();
  HMODULE standIn = LoadLibraryA(path.c_str());
  if (standIn == nullptr) {
    std::printf("cannot load the stand-in host %s (error %lu)\n", path.c_str(), GetLastError());
    return false;
  }
  auto connect = reinterpret_cast<tamberlo::standin::ConnectFunction>(
      reinterpret_cast<void*>(GetProcAddress(standIn, tamberlo::standin::kConnectExport)));
  if (connect == nullptr) {
    std::printf("the stand-in host %s has no %s\n", path.c_str(),
                tamberlo::standin::kConnectExport);
    return false;
  }
  connect(&kTestHost);
  return true;
}

bool Run(const Scenario& scenario, const std::string& modulePath) {
  Checks checks;
  scenario.run(modulePath, checks);
  std::printf("%s %s\n", checks.Passed() ? "PASS" : "FAIL", scenario.name);
  for (const std::string& failure : checks.Failures()) std::printf("  %s\n", failure.c_str());
  std::fflush(stdout);
  const char* crashAfter = std::getenv("TAMBERLO_RUNNER_CRASH_AFTER");
  if (crashAfter != nullptr && scenario.name == std::string(crashAfter)) std::abort();
  return checks.Passed();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names(argv + 1, argv + argc);
  const std::vector<Scenario> scenarios = AllScenarios();
  if (names.size() == 1 && names[0] == "--list") {
    for (const Scenario& scenario : scenarios) std::printf("%s\n", scenario.name);
    return 0;
  }
  std::filesystem::path folder = RunnerFolder();
  if (!ConnectStandIn(folder)) return 2;
  if (!names.empty() && names[0] == "--world")
    return tamberlo::windows::RunSwarmWorld(names, folder);
  std::string modulePath = (folder / "Tamberlo.asi").string();

  std::vector<const Scenario*> chosen;
  for (const Scenario& scenario : scenarios) {
    if (names.empty()) chosen.push_back(&scenario);
  }
  for (const std::string& name : names) {
    const Scenario* found = nullptr;
    for (const Scenario& scenario : scenarios) {
      if (name == scenario.name) found = &scenario;
    }
    if (found == nullptr) {
      std::printf("no scenario named %s\n", name.c_str());
      return 2;
    }
    chosen.push_back(found);
  }
  bool passed = true;
  for (const Scenario* scenario : chosen) passed = Run(*scenario, modulePath) && passed;
  return passed ? 0 : 1;
}
