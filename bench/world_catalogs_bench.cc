// What building the three world catalogs adds to start-up: the time, and the
// heap they hold once built (the usable size of the blocks still held) with
// the number of allocations made. The game's object search is answered by the
// test host: found for every spot, or for none.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "sim/host/test_host.h"
#include "world/hideouts.h"
#include "world/numbered_points.h"
#include "world/world_catalog.h"

namespace {

std::atomic<size_t> allocations{0};
std::atomic<size_t> liveBytes{0};  // usable size of every block that operator new holds

}  // namespace

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    liveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p != nullptr) liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}

namespace tamberlo {
namespace {

struct Catalogs {
  std::unique_ptr<HideoutRegistry> hideouts;
  std::unique_ptr<NumberedPoints> points;
  std::unique_ptr<WorldCatalog> world;
};

// In start-up order.
Catalogs Build() {
  Catalogs c;
  c.hideouts = std::make_unique<HideoutRegistry>();
  c.points = std::make_unique<NumberedPoints>();
  c.world = std::make_unique<WorldCatalog>(c.hideouts.get(), c.points.get());
  return c;
}

// Each iteration builds the catalogs and releases them again (which the plugin
// never does), so the time is an upper bound of the build.
void BM_BuildWorldCatalogs(benchmark::State& state) {
  sim::TestHost host;
  host.SetRecording(false);
  host.ReturnsInt(0xE143FA2249364369, state.range(0) != 0 ? 7 : 0);

  size_t held = liveBytes.load();
  size_t before = allocations.load();
  Catalogs kept = Build();
  state.counters["held_bytes"] = static_cast<double>(liveBytes.load() - held);
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  kept = Catalogs();

  for (auto _ : state) {
    Catalogs c = Build();
    benchmark::DoNotOptimize(c.world.get());
  }
}
BENCHMARK(BM_BuildWorldCatalogs)
    ->ArgName("objects_found")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamberlo

BENCHMARK_MAIN();
