#include "sim/run/simulation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

#include "sim/host/attach_world.h"
#include "sim/host/plugin_module.h"

namespace tamberlo::sim {
namespace {

constexpr uint64_t kProgressEvery = 8192;  // ticks

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Simulation::Simulation(SimulationOptions options) : options_(std::move(options)) {}

Simulation::~Simulation() = default;

uint64_t Simulation::TotalTicks() const {
  return static_cast<uint64_t>(std::llround(options_.minutes * 60.0 * options_.world.fps));
}

bool Simulation::Run(const std::function<void(uint64_t, uint64_t)>& progress) {
  std::optional<GameDir> game;
  if (options_.gameDir) {
    game.emplace(*options_.gameDir);
  } else {
    game.emplace();
    game->Keep();
  }
  gamePath_ = game->Path();
  game->WriteSettings(options_.settings);

  host_.reset();  // one host at a time
  host_ = std::make_unique<TestHost>();
  host_->SetRecording(false);
  host_->SetFrameMs(static_cast<uint32_t>(std::max(1L, std::lround(1000.0 / options_.world.fps))));
  world_ = std::make_unique<World>(options_.world);
  AttachWorld(*host_, *world_);

  PluginModule module(options_.modulePath);
  if (!module.Loaded()) {
    error_ = "cannot load the plugin module " + options_.modulePath + ": " + module.Error();
    return false;
  }
  host_->StartRegisteredScript();
  const uint64_t total = TotalTicks();
  for (uint64_t done = 0; done < total;) {
    uint64_t chunk = std::min(kProgressEvery, total - done);
    host_->RunTicks(chunk);
    done += chunk;
    if (progress) progress(done, total);
  }
  world_->Finish();
  module.Unload();
  return true;
}

std::string Simulation::LogTail(size_t count) const {
  std::ifstream in(LogPath(), std::ios::binary);
  std::deque<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
    if (lines.size() > count) lines.pop_front();
  }
  std::string tail;
  for (const std::string& l : lines) tail += l + "\n";
  return tail;
}

}  // namespace tamberlo::sim
