#include "runner/swarm_world.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "sim/host/test_host.h"
#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_trace.h"

namespace tamberlo::windows {
namespace {

using sim::SimulatedGame;
using sim::TestHost;

// The host's clock, in the place of the system's.
DWORD WINAPI HostTickCount() {
  TestHost* host = TestHost::Current();
  return host != nullptr ? host->TickCountMs() : GetTickCount();
}

// Points the module's import of kernel32's GetTickCount at the host's clock.
// False when the module has no such import.
bool BindTickCount(HMODULE module) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return false;
  auto system = reinterpret_cast<ULONG_PTR>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount")));
  bool bound = false;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
         slot->u1.Function != 0; ++slot) {
      if (slot->u1.Function != system) continue;
      DWORD before = 0;
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &before);
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(&HostTickCount);
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, before, &before);
      bound = true;
    }
  }
  return bound;
}

// A player's viewer of the log: opened as soon as the log is there, kept
// open, let go before the run's last tick so the game folder can go.
class LogViewer {
 public:
  ~LogViewer() { Close(); }
  LogViewer() = default;
  LogViewer(const LogViewer&) = delete;
  LogViewer& operator=(const LogViewer&) = delete;

  void Tick(uint64_t tick, uint64_t lastTick) {
    if (tick + 1 >= lastTick) {
      Close();
      return;
    }
    if (handle_ != INVALID_HANDLE_VALUE) return;
    handle_ = CreateFileA("Tamberlo\\Log.log", GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::optional<std::pair<uint64_t, uint64_t>> ReadWorld(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
      text.find_first_not_of("0123456789:") != std::string::npos ||
      text.find(':', colon + 1) != std::string::npos)
    return std::nullopt;
  return std::make_pair(std::stoull(text.substr(0, colon)), std::stoull(text.substr(colon + 1)));
}

}  // namespace

int RunSwarmWorld(const std::vector<std::string>& args, const std::filesystem::path& folder) {
  std::optional<std::pair<uint64_t, uint64_t>> world;
  std::string tracePath;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--world" && i + 1 < args.size()) {
      world = ReadWorld(args[++i]);
    } else if (args[i] == "--trace" && i + 1 < args.size()) {
      tracePath = std::filesystem::absolute(args[++i]).string();
    } else {
      world.reset();
      break;
    }
  }
  if (!world) {
    std::printf("usage: tamberlo_wine_runner --world SEED:WORLD [--trace FILE]\n");
    return 2;
  }
  sim::WorldPlan plan = sim::DrawWorld(world->first, world->second);
  std::string modulePath = (folder / "Tamberlo.asi").string();
  sim::WorldRunOptions run;
  run.modulePath = modulePath;
  bool bound = false;
  bool binding = false;
  LogViewer viewer;
  run.everyTick = [&](SimulatedGame& game, TestHost&) {
    if (!binding) {
      binding = true;
      HMODULE module = GetModuleHandleA("Tamberlo.asi");
      bound = module != nullptr && BindTickCount(module);
      if (!bound) {
        std::printf("Tamberlo.asi imports no GetTickCount from kernel32.dll to bind\n");
        std::fflush(stdout);
        std::_Exit(2);
      }
    }
    viewer.Tick(game.state.Tick(), plan.Ticks());
  };
  std::ofstream file;
  if (!tracePath.empty()) file.open(tracePath, std::ios::binary | std::ios::trunc);
  if (!tracePath.empty() && !file) {
    std::printf("cannot write the trace %s\n", tracePath.c_str());
    return 2;
  }
  std::ostream& out = tracePath.empty() ? static_cast<std::ostream&>(std::cout) : file;
  std::string error;
  if (!sim::WriteWorldTrace(plan, run, "\r\n", out, error)) {
    std::printf("world %llu:%llu could not run: %s\n",
                static_cast<unsigned long long>(plan.swarmSeed),
                static_cast<unsigned long long>(plan.index), error.c_str());
    return 1;
  }
  viewer.Close();
  file.close();
  if (!tracePath.empty() && !file) {
    std::printf("cannot write the trace %s\n", tracePath.c_str());
    return 2;
  }
  return 0;
}

}  // namespace tamberlo::windows
