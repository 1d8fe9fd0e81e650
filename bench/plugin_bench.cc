// What the plugin costs the game per pass, each kind of pass against its own
// floor on the same host: a script that makes exactly the natives that pass
// must make, and nothing else (for the empty script, the player's ped and the
// wait). Measured: a cooling pass, a watching pass over 0, 10 and 100 events
// none of which is a wild horse, a pass that spawns a horse, start-up, one
// look at Horses.dat and one reload of it, and the simulator's ticks per
// second with the plugin module loaded. Each figure
// comes with the heap allocations per iteration (a counting operator new), and
// the table after the run gives every pass as a multiple of its floor and of
// the empty script.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/script_main.h"
#include "data/dict_data_file.h"
#include "data/settings_watch.h"
#include "horses/horse_spawner.h"
#include "host/host.h"
#include "host/native.h"
#include "host/natives.h"
#include "shared/player.h"
#include "sim/host/attach_game.h"
#include "sim/host/game_dir.h"
#include "sim/host/plugin_module.h"
#include "sim/host/test_host.h"
#include "sim/run/population.h"
#include "sim/run/simulation.h"
#include "sim/world/jenkins_hash.h"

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
// arranges its events. The player stands at the start of the ride.
//
// The plugin's clock stands still, so that no pass looks at Horses.dat: the
// passes are measured as 59 of 60 run in the game, and the look that the
// 60th adds is measured on its own (BM_SettingsLook).
struct StartedPlugin {
  explicit StartedPlugin(const std::string& settings) : population(world.state, Still()) {
    host.SetTickCountMs(0);
    host.HoldTickCount(true);
    game.WriteSettings(settings);
    // A player's file, saved long before the game starts.
    std::filesystem::path file = game.PluginFolder() / "Horses.dat";
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    host.SetRecording(false);
    for (auto& [hash, handler] : world.answers.Handlers()) host.On(hash, std::move(handler));
    ready = Startup();
    host.StartScript([] {
      for (;;) RunPass();
    });
  }
  static sim::PopulationOptions Still() {
    sim::PopulationOptions options;
    options.ambient = false;
    return options;
  }
  void Step() {
    world.Step();
    population.Step();
  }
  sim::GameDir game;
  sim::TestHost host;
  sim::SimulatedGame world;
  sim::Population population;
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

// The natives one tick of the host's script makes, in order.
std::vector<NativeHash> NativesOfOneTick(sim::TestHost& host) {
  host.ClearEvents();
  host.SetRecording(true);
  host.Tick();
  host.SetRecording(false);
  std::vector<NativeHash> hashes;
  for (const sim::HostEvent& event : host.Events()) {
    if (event.kind == sim::HostEvent::Kind::kNative) hashes.push_back(event.hash);
  }
  host.ClearEvents();
  return hashes;
}

// Runs `floor` on the plugin's host in place of the plugin's passes, once it
// has shown that one tick of it makes the natives of one tick of the plugin.
void StartFloor(benchmark::State& state, StartedPlugin& plugin, std::function<void()> floor) {
  std::vector<NativeHash> pass = NativesOfOneTick(plugin.host);
  plugin.host.StartScript([floor = std::move(floor)] {
    for (;;) floor();
  });
  if (NativesOfOneTick(plugin.host) != pass) {
    state.SkipWithError("the floor makes other natives than the pass");
  }
}

// The watching pass's natives for the events of queue 0: each one's type, the
// ped-created hash and, for a ped-created event, its data and the two tests as
// far as they pass. Gives the first ped that passes both, or 0.
int32_t ExamineEventsFloor(uint64_t* eventData) {
  int32_t wildHorse = 0;
  auto count = Invoke<int32_t>(natives::kEventCount, 0);
  for (int32_t i = 0; i < count; ++i) {
    auto type = Invoke<uint32_t>(natives::kEventType, 0, i);
    if (type != Invoke<uint32_t>(natives::kNameHash, "EVENT_PED_CREATED")) continue;
    Invoke(natives::kEventData, 0, i, eventData, 1);
    auto ped = static_cast<int32_t>(static_cast<uint32_t>(eventData[0]));
    auto value = Invoke<int32_t>(natives::kPedModelOf, ped);
    if (!Invoke<bool>(natives::kIsHorseModel, value)) continue;
    if (!Invoke<bool>(natives::kIsWildAnimal, ped)) continue;
    wildHorse = ped;
  }
  return wildHorse;
}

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

void BM_CoolingFloor(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  TheHorseSpawner->cooldown = INT_MAX;
  StartFloor(state, plugin, [] {
    PlayerPed = QueryPlayerPed();
    benchmark::DoNotOptimize(Invoke<float>(natives::kFrameTime));
    scriptWait(0);
  });
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
}
BENCHMARK(BM_CoolingFloor);

// Events of peds that are no wild horse: people fail the first test, domestic
// horses the second, wild animals the first.
void AddWatchedEvents(StartedPlugin& plugin, int64_t events) {
  const sim::ModelCatalog& models = plugin.world.state.Models();
  const PedKind kinds[] = {PedKind::kPerson, PedKind::kDomesticHorse, PedKind::kAnimal};
  const sim::ModelKind modelKinds[] = {sim::ModelKind::kPerson, sim::ModelKind::kHorse,
                                       sim::ModelKind::kAnimal};
  for (int64_t i = 0; i < events; ++i) {
    plugin.world.state.SpawnAmbient(kinds[i % 3], models.OfKind(modelKinds[i % 3])[0]->hash,
                                    {10.0f, 20.0f, 30.0f});
  }
  TheHorseSpawner->cooldown = 0;
}

void BM_WatchingPass(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  AddWatchedEvents(plugin, state.range(0));
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
  if (plugin.world.record.Stats().horsesCreated != 0) state.SkipWithError("a horse was created");
}
BENCHMARK(BM_WatchingPass)->ArgName("events")->Arg(0)->Arg(10)->Arg(100);

void BM_WatchingFloor(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  AddWatchedEvents(plugin, state.range(0));
  StartFloor(state, plugin, [] {
    static uint64_t eventData[50];
    PlayerPed = QueryPlayerPed();
    benchmark::DoNotOptimize(ExamineEventsFloor(eventData));
    scriptWait(0);
  });
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
}
BENCHMARK(BM_WatchingFloor)->ArgName("events")->Arg(0)->Arg(10)->Arg(100);

// One wild horse event, spawn_frequency 1, its model already loaded: every
// pass logs and creates one horse.
void ArrangeSpawn(StartedPlugin& plugin) {
  // Load every listed model first, as a long-running game has.
  for (const sim::ModelInfo* model : plugin.world.state.Models().OfKind(sim::ModelKind::kHorse)) {
    Invoke(natives::kRequestModel, model->hash, 0);
  }
  for (int i = 0; i < 10; ++i) plugin.Step();
  plugin.world.state.SpawnAmbient(
      PedKind::kWildHorse, sim::JenkinsHash("a_c_horse_mustang_wildbay"), {10.0f, 20.0f, 30.0f});
}

void BM_SpawningPass(benchmark::State& state) {
  StartedPlugin plugin(WithFrequency("1"));
  if (!plugin.ready) state.SkipWithError("start-up failed");
  ArrangeSpawn(plugin);
  AllocationCounter count(state);
  for (auto _ : state) {
    TheHorseSpawner->cooldown = 0;
    plugin.host.Tick();
  }
  state.counters["created/iter"] =
      benchmark::Counter(static_cast<double>(plugin.world.record.Stats().horsesCreated),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawningPass);

// The spawning pass's natives without its decisions, texts and log line: the
// chance, the point around the wild horse, the model drawn from the list and
// its distance from the player, loading it, creating the horse, setting it up
// and handing it back.
void BM_SpawningFloor(benchmark::State& state) {
  StartedPlugin plugin(WithFrequency("1"));
  ArrangeSpawn(plugin);
  TheHorseSpawner->cooldown = 0;
  const std::vector<std::string> models = Settings->GetList("horse_models");
  StartFloor(state, plugin, [&models] {
    using namespace natives;
    static uint64_t eventData[50];
    PlayerPed = QueryPlayerPed();
    int32_t wildHorse = ExamineEventsFloor(eventData);
    benchmark::DoNotOptimize(Invoke<int32_t>(natives::kRandomInt, 0, 10000));
    auto at = Invoke<Vector3>(natives::kEntityPosition, wildHorse, 1, 0);
    auto distance = static_cast<float>(Invoke<int32_t>(natives::kRandomInt, 3, 10));
    auto angle = Invoke<float>(natives::kRandomFloat, 0.0f, 1.0f);
    Vector3 point{at.x + distance * angle, at.y, at.z};
    auto pick = Invoke<int32_t>(natives::kRandomInt, 0, static_cast<int32_t>(models.size()));
    const char* model = models[static_cast<size_t>(pick) % models.size()].c_str();
    auto player = Invoke<Vector3>(natives::kEntityPosition, PlayerPed, 1, 0);
    benchmark::DoNotOptimize(Invoke<float>(natives::kDistance, player.x, player.y, player.z,
                                           point.x, point.y, point.z, 1));
    auto hash = Invoke<uint32_t>(natives::kNameHash, model);
    Invoke(natives::kRequestModel, hash, 0);
    benchmark::DoNotOptimize(Invoke<bool>(natives::kModelLoaded, hash));
    auto ped =
        Invoke<int32_t>(natives::kCreatePed, hash, point.x, point.y, point.z, 0.0f, 0, 0, 0, 0);
    Invoke(natives::kPedConfigFlag, ped, 130, 0);
    Invoke(natives::kPedOutfit, ped, 1);
    Invoke(natives::kPedKeepTasks, ped, 1);
    Invoke(natives::kReleasePed, &ped);
    scriptWait(0);
  });
  AllocationCounter count(state);
  for (auto _ : state) plugin.host.Tick();
  state.counters["created/iter"] =
      benchmark::Counter(static_cast<double>(plugin.world.record.Stats().horsesCreated),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawningFloor);

// The watch's look at Horses.dat a second after the last one, the file
// unchanged: the clock, the file's last-write time and size, and at every
// third look (kContentLookEveryMs) its bytes read and compared: the average
// look, as the game makes them.
void BM_SettingsLook(benchmark::State& state) {
  StartedPlugin plugin(kSampleSettings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  AllocationCounter count(state);
  for (auto _ : state) {
    plugin.host.SetTickCountMs(plugin.host.TickCountMs() + SettingsWatch::kLookEveryMs);
    TheSettingsWatch->LookIfDue();
  }
}
BENCHMARK(BM_SettingsLook);

// A look that reads the bytes, the file unchanged: its stamp, then the whole
// file read and hashed, its stamp again. On the sample settings and on a
// file as large as is read while playing.
void SettingsContentLook(benchmark::State& state, const std::string& settings) {
  StartedPlugin plugin(settings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  uint64_t tries = plugin.host.FileOpenTries();
  AllocationCounter count(state);
  for (auto _ : state) {
    plugin.host.SetTickCountMs(plugin.host.TickCountMs() + SettingsWatch::kContentLookEveryMs);
    TheSettingsWatch->LookIfDue();
  }
  if (plugin.host.FileOpenTries() - tries != static_cast<uint64_t>(state.iterations()))
    state.SkipWithError("a look did not read the file");
}
void BM_SettingsContentLook(benchmark::State& state) {
  SettingsContentLook(state, kSampleSettings);
}
BENCHMARK(BM_SettingsContentLook);
std::string SettingsAtTheLimit() {
  std::string settings = "spawn_frequency=0.5\nhorse_models=";
  while (settings.size() + 32 < SettingsWatch::kLiveReadLimit) settings += "a_c_horse_morgan_bay,";
  return settings;
}
void BM_SettingsContentLookAtTheLimit(benchmark::State& state) {
  SettingsContentLook(state, SettingsAtTheLimit());
}
BENCHMARK(BM_SettingsContentLookAtTheLimit);

// The look that reads a saved file once it has settled: it is read through
// the plugin's reader (four log lines), the new settings take the old ones'
// place and the line of what is in use is logged. The save itself, and the
// look that finds it saved, are not timed. Run on the sample settings and on
// a file as large as is read while playing (one line of models to 64 KB).
void SettingsReload(benchmark::State& state, const std::string& edited) {
  StartedPlugin plugin(kSampleSettings);
  if (!plugin.ready) state.SkipWithError("start-up failed");
  const std::string versions[] = {edited, kSampleSettings};
  std::filesystem::path file = plugin.game.PluginFolder() / "Horses.dat";
  auto look = [&plugin](uint32_t after) {
    plugin.host.SetTickCountMs(plugin.host.TickCountMs() + after);
    TheSettingsWatch->LookIfDue();
  };
  int saves = 0;
  int64_t taken = 0;
  AllocationCounter count(state);
  for (auto _ : state) {
    DictDataFile* inUse = Settings;
    state.PauseTiming();
    std::filesystem::file_time_type before = std::filesystem::last_write_time(file);
    plugin.game.WriteSettings(versions[saves++ % 2]);
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
    look(SettingsWatch::kLookEveryMs);
    state.ResumeTiming();
    look(SettingsWatch::kSettledAfterMs);
    taken += Settings != inUse ? 1 : 0;
  }
  if (taken != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("an edit was not taken");
}
void BM_SettingsReload(benchmark::State& state) {
  SettingsReload(state, WithFrequency("0.5"));
}
BENCHMARK(BM_SettingsReload);
void BM_SettingsReloadAtTheLimit(benchmark::State& state) {
  SettingsReload(state, SettingsAtTheLimit());
}
BENCHMARK(BM_SettingsReloadAtTheLimit);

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
  SimulatedWorld() : population(world.state) {
    game.WriteSettings(kSampleSettings);
    host.SetRecording(false);
    sim::AttachAnswers(host, world);
    host.AddTickHook([this] {
      world.Step();
      population.Step();
    });
  }
  sim::GameDir game;
  sim::TestHost host;
  sim::SimulatedGame world;
  sim::Population population;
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
  state.counters["extra_horses"] = static_cast<double>(sim.world.record.Stats().horsesCreated);
}
BENCHMARK(BM_SimulatorTicks);

// The host's own parts: one native answered by the world, and one tick of a
// script that only waits (the fiber's two switches).
void BM_HostNative(benchmark::State& state) {
  sim::TestHost host;
  host.SetRecording(false);
  sim::SimulatedGame world;
  for (auto& [hash, handler] : world.answers.Handlers()) host.On(hash, std::move(handler));
  AllocationCounter count(state);
  for (auto _ : state) benchmark::DoNotOptimize(Invoke<float>(natives::kFrameTime));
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
    std::printf("\n%-34s %14s %10s %10s %12s\n", "benchmark", "CPU (ns)", "x floor", "x empty",
                "allocs/iter");
    for (const auto& [name, time] : times_) {
      bool simulator = name.rfind("BM_SimulatorTicks", 0) == 0;
      std::string empty = simulator ? "BM_SimulatorTicksEmptyScript" : "BM_EmptyScriptPass";
      // A pass's floor is the benchmark of the same name with "Floor" for
      // "Pass"; floors and the empty script have none.
      std::string floor = name;
      size_t pass = floor.find("Pass");
      if (pass != std::string::npos) floor.replace(pass, 4, "Floor");
      std::printf("%-34s %14.1f %10s %10s %12.2f\n", name.c_str(), time,
                  (floor == name ? std::string("-") : Ratio(time, floor)).c_str(),
                  Ratio(time, empty).c_str(), allocs_[name]);
    }
  }

 private:
  // `time` as a multiple of the time of `baseline`, or "-" when it has none.
  std::string Ratio(double time, const std::string& baseline) const {
    auto base = times_.find(baseline);
    if (base == times_.end() || base->second <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", time / base->second);
    return text;
  }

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
