// What the plugin costs the game per pass, against the floor of the same host:
// an empty script that only refreshes the player's ped and waits. Measured: a
// cooling pass, a watching pass over 0, 10 and 100 events none of which is a
// wild horse, a pass that spawns a horse, start-up, and the simulator's ticks
// per second with the plugin module loaded. Each figure comes with the heap
// allocations per iteration (a counting operator new), and the table after the
// run gives every time as a multiple of its empty-script baseline.
#include <benchmark/benchmark.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>

#include "core/player.h"
#include "core/script_main.h"
#include "horses/horse_spawner.h"
#include "host/host.h"
#include "host/native.h"
#include "sim/host/attach_world.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "sim/run/simulation.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/natives.h"
#include "sim/world/world.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace tamberlo {
namespace {

using sim::PedKind;

const std::string kSampleSettings = *sim::ReadFileBytes(TAMBERLO_SOURCE_DIR "/config/Horses.dat");

std::string WithFrequency(const std::string& frequency) {
  std::string settings = kSampleSettings;
  size_t start = settings.find("spawn_frequency=");
  size_t end = settings.find('\n', start);
  return settings.replace(start, end - start, "spawn_frequency=" + frequency);
}

// The plugin linked in, started up on a host whose natives the world answers,
// and then its passes on the script fiber, one per host tick, as the game's
// host runs them. The world stands still (no ticks of its own): a benchmark
// arranges its events.
struct StartedPlugin {
  explicit StartedPlugin(const std::string& settings) : world(Still()) {
    game.WriteSettings(settings);
    host.SetRecording(false);
    for (auto& [hash, handler] : world.Handlers()) host.On(hash, std::move(handler));
    ready = Startup();
    host.StartScript([] {
      for (;;) RunPass();
    });
  }
  static sim::WorldOptions Still() {
    sim::WorldOptions options;
    options.ambientPopulation = false;
    return options;
  }
  sim::GameDir game;
  sim::TestHost host;
  sim::World world;
  bool ready = false;
};

// Counts the allocations of the timed loop per iteration.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(allocations.load()) {}
  ~AllocationCounter() {
    state_.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(allocations.load() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  uint64_t start_;
};

// The host's floor: a script that only refreshes the player's ped and waits.
void BM_EmptyScriptPass(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  plugin.host.StartScript([] {
    for (;;) {
      PlayerPed = QueryPlayerPed();
      scriptWait(0);
    }
  });
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
}
BENCHMARK(BM_EmptyScriptPass);

void BM_CoolingPass(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  TheHorseSpawner->cooldown = INT_MAX;
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
}
BENCHMARK(BM_CoolingPass);

// Events of peds that are no wild horse: people fail the first test, domestic
// horses the second, wild animals the first.
void BM_WatchingPass(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  const sim::ModelCatalog& models = plugin.world.Models();
  const PedKind kinds[] = {PedKind::kPerson, PedKind::kDomesticHorse, PedKind::kAnimal};
  const sim::ModelKind modelKinds[] = {sim::ModelKind::kPerson, sim::ModelKind::kHorse,
                                       sim::ModelKind::kAnimal};
  for (int64_t i = 0; i < state.range(0); ++i) {
    plugin.world.SpawnAmbient(kinds[i % 3], models.OfKind(modelKinds[i % 3])[0]->hash,
                              {10.0f, 20.0f, 30.0f});
  }
  TheHorseSpawner->cooldown = 0;
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
  if (plugin.world.Stats().horsesCreated != 0) state.SkipWithError("a horse was created");
}
BENCHMARK(BM_WatchingPass)->ArgName("events")->Arg(0)->Arg(10)->Arg(100);

// One wild horse event, spawn_frequency 1, its model already loaded: every
// pass logs and creates one horse.
void BM_SpawningPass(benchmark::State& state) {
  StartedPlugin plugin(WithFrequency("1"));
  if (!plugin.ready) state.SkipWithError("start-up failed");
  // Load every listed model first, as a long-running game has.
  for (const sim::ModelInfo* model : plugin.world.Models().OfKind(sim::ModelKind::kHorse)) {
    Invoke(sim::natives::kRequestModel, model->hash, 0);
  }
  for (int i = 0; i < 10; ++i) plugin.world.Step();
  plugin.world.SpawnAmbient(PedKind::kWildHorse, sim::JenkinsHash("a_c_horse_mustang_wildbay"),
                            {10.0f, 20.0f, 30.0f});
  AllocationCounter count(state);
  for (auto _ : state) {
    TheHorseSpawner->cooldown = 0;
    plugin.host.Tick();
  }
  state.counters["created/iter"] = benchmark::Counter(
      static_cast<double>(plugin.world.Stats().horsesCreated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawningPass);

// Start-up in full: banner, settings, the world catalogs (with their object
// searches), the horse creator and the spawner. The plugin keeps what it
// builds, so every iteration leaves its objects behind.
void BM_Startup(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  AllocationCounter count(state);
  for (auto _ : state) {
    if (!Startup()) state.SkipWithError("start-up failed");  // its two waits are plain host ticks
  }
}
BENCHMARK(BM_Startup);

// The simulator: the world with its population stepped by the host, and a
// script on the fiber, one game tick per iteration.
struct SimulatedWorld {
  SimulatedWorld() {
    game.WriteSettings(kSampleSettings);
    host.SetRecording(false);
    sim::AttachWorld(host, world);
  }
  sim::GameDir game;
  sim::TestHost host;
  sim::World world;
};

void BM_SimulatorTicksEmptyScript(benchmark::State& state) {
  SimulatedWorld sim;
  sim.host.StartScript([] {
    for (;;) {
      PlayerPed = QueryPlayerPed();
      scriptWait(0);
    }
  });
  AllocationCounter count(state);
  for (auto _ : state) sim.host.Tick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatorTicksEmptyScript);

void BM_SimulatorTicks(benchmark::State& state) {
  SimulatedWorld sim;
  sim::PluginModule module(TAMBERLO_MODULE_PATH);
  if (!module.Loaded()) state.SkipWithError(module.Error().c_str());
  sim.host.StartRegisteredScript();
  AllocationCounter count(state);
  for (auto _ : state) sim.host.Tick();
  state.SetItemsProcessed(state.iterations());
  state.counters["extra_horses"] = static_cast<double>(sim.world.Stats().horsesCreated);
}
BENCHMARK(BM_SimulatorTicks);

// The host's own parts: one native answered by the world, and one tick of a
// script that only waits (the fiber's two switches).
void BM_HostNative(benchmark::State& state) {
  sim::TestHost host;
  host.SetRecording(false);
  sim::World world;
  for (auto& [hash, handler] : world.Handlers()) host.On(hash, std::move(handler));
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(Invoke<float>(sim::natives::kFrameTime));
}
BENCHMARK(BM_HostNative);

void BM_HostTickOfAWaitingScript(benchmark::State& state) {
  sim::TestHost host;
  host.SetRecording(false);
  host.StartScript([] {
    for (;;) scriptWait(0);
  });
  AllocationCounter count(state);
  for (auto _ : state) host.Tick();
}
BENCHMARK(BM_HostTickOfAWaitingScript);

// After the usual table: each time as a multiple of its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Takes each benchmark's CPU time (the machine may be shared), the median of
  // its repetitions when there are several.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.str();
      if (!median && medians_.count(name) != 0) continue;
      if (median) medians_.insert(name);
      times_[name] = run.GetAdjustedCPUTime();
      allocs_[name] = run.counters.count("allocs/iter") ? run.counters.at("allocs/iter").value : 0;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-34s %14s %12s %12s\n", "benchmark", "CPU (ns)", "x baseline", "allocs/iter");
    for (const auto& [name, time] : times_) {
      std::string baseline = name.rfind("BM_SimulatorTicks", 0) == 0
                                 ? "BM_SimulatorTicksEmptyScript"
                                 : "BM_EmptyScriptPass";
      auto base = times_.find(baseline);
      double ratio = base != times_.end() && base->second > 0 ? time / base->second : 0.0;
      std::printf("%-34s %14.1f %12.2f %12.2f\n", name.c_str(), time, ratio, allocs_[name]);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> allocs_;
  std::set<std::string> medians_;
};

}  // namespace
}  // namespace tamberlo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tamberlo::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
