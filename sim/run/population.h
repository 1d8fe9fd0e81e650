// Population: the simulator's game around the player: the player rides across
// the map, and the game creates peds near the player (wild horses, often in
// herds; domestic and ridden horses; people; other animals), each with its
// ped-created event, and removes them once far behind. It changes the game
// state only through the calls a test arranges a game with, once per tick,
// after the game state has stepped.
#pragma once

#include <cstdint>
#include <vector>

#include "host/vector3.h"
#include "sim/run/player_route.h"
#include "sim/world/game_state.h"

namespace tamberlo::sim {

// Ped-created events per game second, by what the game creates.
struct PopulationRates {
  double wildHerds = 1.0 / 25.0;  // each one to five wild horses
  double domesticHorses = 1.0 / 20.0;
  double riddenHorses = 1.0 / 20.0;  // a rider and the horse
  double people = 1.0 / 4.0;
  double animals = 1.0 / 8.0;
};

struct PopulationOptions {
  bool ambient = true;  // the game creates peds; off: only the player rides
  bool riding = true;   // the player rides from playerStart; off: no player
  PopulationRates rates;
  float ridingSpeed = 8.0f;  // world units per game second
  Vector3 playerStart{-300.0f, 650.0f, 0.0f};
  MapBounds bounds;
  float spawnMinDistance = 80.0f;   // ambient peds appear this far from the player...
  float spawnMaxDistance = 180.0f;  // ...and no farther
  float despawnDistance = 350.0f;   // and are removed beyond this
};

class Population {
 public:
  // Puts the riding player into `state`, which must outlive the population.
  Population(GameState& state, PopulationOptions options = {});

  // One game tick: the player rides on, far peds are removed (once a game
  // second) and new ones appear.
  void Step();

  const PopulationOptions& Options() const { return options_; }
  const PlayerRoute& Route() const { return route_; }
  // The player's path, a point a game second (with the game's history).
  const std::vector<MapPoint>& PlayerPath() const { return path_; }

 private:
  void CreateAmbientPeds();
  void CreateHerd(const Vector3& around);
  Vector3 AmbientSpot();
  Vector3 Near(const Vector3& center, float radius);
  uint32_t PickModel(ModelKind kind);
  void CullFarPeds();

  GameState& state_;
  PopulationOptions options_;
  PlayerRoute route_;
  uint64_t ticksPerSecond_;
  std::vector<MapPoint> path_;
};

}  // namespace tamberlo::sim
