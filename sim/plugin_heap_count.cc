// The count of the plugin's live heap blocks for the swarm: operator new and
// delete replaced for the whole program, each block carrying in front of it
// whether the plugin's own code allocated it (PluginCodeRunning).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "sim/host/plugin_code.h"
#include "sim/swarm/plugin_heap.h"

namespace {

// Room in front of each block for its mark, keeping the alignment of new.
constexpr size_t kMark = alignof(std::max_align_t);
constexpr uint64_t kPluginBlock = 0x706C7567696E2121ULL;
constexpr uint64_t kOtherBlock = 0x6F74686572212121ULL;

std::atomic<int64_t> pluginBlocks{0};

void* Allocate(size_t size) noexcept {
  void* raw = std::malloc(size + kMark);
  if (raw == nullptr) return nullptr;
  bool plugin = tamberlo::sim::PluginCodeRunning();
  *static_cast<uint64_t*>(raw) = plugin ? kPluginBlock : kOtherBlock;
  if (plugin) pluginBlocks.fetch_add(1, std::memory_order_relaxed);
  return static_cast<char*>(raw) + kMark;
}

void Free(void* block) noexcept {
  if (block == nullptr) return;
  void* raw = static_cast<char*>(block) - kMark;
  if (*static_cast<uint64_t*>(raw) == kPluginBlock)
    pluginBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(raw);
}

int64_t PluginBlocks() {
  return pluginBlocks.load(std::memory_order_relaxed);
}

// Registered before main runs.
const bool registered = [] {
  tamberlo::sim::SetPluginHeapCounter(PluginBlocks);
  return true;
}();

}  // namespace

void* operator new(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  Free(block);
}
void operator delete[](void* block) noexcept {
  Free(block);
}
void operator delete(void* block, size_t) noexcept {
  Free(block);
}
void operator delete[](void* block, size_t) noexcept {
  Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  Free(block);
}
