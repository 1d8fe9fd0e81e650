// GameState: the game as it stands on one tick: its peds and the player,
// objects and scenario points, event queue 0, what streams in, the peds'
// tasks, the texts the plugin handed it and the host's random draws, with
// the named faults a test switches on. Tests, benchmarks and the simulator's
// population arrange it through the calls below; the natives' answers read
// and change it through its parts. It knows nothing of the plugin.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/vector3.h"
#include "sim/world/event_queue.h"
#include "sim/world/objects.h"
#include "sim/world/ped_tasks.h"
#include "sim/world/peds.h"
#include "sim/world/random.h"
#include "sim/world/streaming.h"
#include "sim/world/texts.h"

namespace tamberlo::sim {

struct GameOptions {
  // A game for a test to script: a player only where the test puts one, no
  // models but those the test adds, random draws only as the test queues
  // them (the low end of the range otherwise), a frame of one second and ped
  // handles from 1000.
  static GameOptions Scripted();

  uint64_t seed = 1;
  double fps = 60.0;
  bool randomDraws = true;  // random natives draw when no draw is queued; off: the low end
  int32_t firstHandle = 0x100;
  StreamingOptions streaming;
  // Whether the game keeps every wrapped text and wild horse it created; a
  // long (soak) run turns this off so that memory stays flat.
  bool keepHistory = true;
};

struct MapPoint {
  float x = 0.0f, y = 0.0f;
};

// A wild horse the game created, and whether the plugin read its event.
struct WildHorseSighting {
  MapPoint at;
  uint64_t tick = 0;
  bool examined = false;
};

// What the game did so far.
struct GameCounts {
  uint64_t ticks = 0;
  uint64_t pedCreatedEvents = 0;
  uint64_t wildHorseEvents = 0;
};

class GameState {
 public:
  explicit GameState(GameOptions options = {});

  // One game tick: the last frame's events leave queue 0, the scheduled ones
  // come in, performing peds move on. Returns how many events left unread.
  uint64_t Step();

  // --- Peds and the player -------------------------------------------------
  int32_t AddPed(PedKind kind, uint32_t model, Vector3 position);
  // Adds a ped and queues its ped-created event for this tick.
  int32_t SpawnAmbient(PedKind kind, uint32_t model, Vector3 position);
  void RemovePed(int32_t handle);  // never the player
  // Puts `entity` at `position`; an entity the game does not have yet becomes
  // a person facing nowhere. With a heading, a ped also faces it as given.
  void Place(int32_t entity, Vector3 position);
  void Place(int32_t ped, Vector3 position, float heading) {
    if (Ped* found = peds.Find(ped)) {
      found->position = position;
      found->heading = heading;
    } else {
      PlaceNew(ped, position, heading);
    }
  }
  Vector3 PositionOf(int32_t entity) const;
  void SetDirection(int32_t entity, Vector3 direction);
  // Turns an entity (an object's heading follows the rotation's z).
  void SetRotation(int32_t entity, Vector3 degrees);
  void SetHeading(int32_t entity, float degrees);
  // The ped's model value and the answers of its two tests: the value's
  // horse test (for every ped of that value) and the ped's wild test.
  void SetPedTests(int32_t ped, uint32_t value, bool valuePasses, bool pedPasses);
  // A ped at `position` that passes both tests.
  void AddWildHorse(int32_t ped, Vector3 position);
  // The player is `ped`, standing at `position`; or a handle of no ped.
  void SetPlayer(int32_t ped, Vector3 position);
  void SetPlayerWithoutPed(int32_t handle) { player_ = handle; }
  // The player's id, weapon (at first "WEAPON_UNARMED") and aimed entity (0: none).
  void SetPlayerId(int32_t id) { playerId_ = id; }
  void SetPlayerWeapon(uint32_t weapon) { playerWeapon_ = weapon; }
  void SetPlayerAim(int32_t entity) { aimedEntity_ = entity; }
  // The number the game gives for an entity (otherwise its model).
  void SetEntityNumber(int32_t entity, int32_t number) { entityNumbers_[entity] = number; }
  void SetNextHandle(int32_t handle) { nextHandle_ = handle; }
  // A fresh handle for a ped, object or scenario point.
  int32_t NewHandle() { return nextHandle_++; }

  int32_t PlaceObject(uint32_t model, Vector3 position);
  void SetSearchesFind(bool on) { objects.searchesFind = on; }
  void SetObjectMissing(uint32_t model) { objects.missingModels.push_back(model); }
  // The game removes a scenario point on its own.
  void DropScenarioPoint(int32_t point);
  void SetStaleHighHalf(uint32_t bits) { objects.staleHighHalf = bits; }

  void AddEvent(QueuedEvent event) { events.Add(event); }  // to the current frame
  void AddEventAtTick(uint64_t tick, QueuedEvent event) { events.AddAtTick(tick, event); }
  static QueuedEvent PedCreated(int32_t ped);
  static QueuedEvent PedCreatedWithoutData();
  static bool IsPedCreated(const QueuedEvent& event);
  // A faulty count: the game reports `extra` more events than there are.
  void SetEventCountSurplus(int32_t extra) { events.surplus = extra; }

  void AddModel(std::string_view name, int loadTicks = 0);
  static constexpr int kNeverLoads = Streaming::kNeverLoads;
  void AddAnimDictionary(std::string_view name, int ticks) {
    streaming.AddAnimDictionary(name, ticks);
  }
  void AddLoadedAnimDictionary(std::string_view name) { streaming.AddLoadedAnimDictionary(name); }
  void PreloadTextureDictionary(std::string_view name);
  void NeverLoadTextureDictionary(std::string_view name);
  void SetNextSequence(int32_t id) { tasks.nextSequence = id; }
  // Draws the random natives hand out first, in order.
  void QueueRandomInts(std::initializer_list<int32_t> draws);
  void QueueRandomFloats(std::initializer_list<float> draws);
  // While set, every draw from 0 to 10000 (the spawner's chance) answers
  // this, after any queued draw: a chance met exactly at its bound.
  void SetChanceDraw(std::optional<int32_t> draw) { chanceDraw_ = draw; }
  // A draw of the host's random natives in [low, high).
  int32_t DrawInt(int32_t low, int32_t high);
  float DrawFloat(float low, float high);
  // What the frame-time native answers (the frame's length unless set).
  void SetFrameValue(float seconds) { frameValue_ = seconds; }
  float FrameValue() const { return frameValue_; }

  // --- Reading the game ----------------------------------------------------
  const GameOptions& Options() const { return options_; }
  const GameCounts& Counts() const { return counts_; }
  uint64_t Tick() const { return counts_.ticks; }
  double GameSeconds() const { return static_cast<double>(counts_.ticks) / options_.fps; }
  float FrameSeconds() const { return frameSeconds_; }
  // The population's and the ride's generator (and the models' load ticks).
  WorldRandom& Random() { return random_; }
  int32_t PlayerPed() const { return player_; }
  int32_t PlayerId() const { return playerId_; }
  uint32_t PlayerWeapon() const { return playerWeapon_; }
  int32_t AimedEntity() const { return aimedEntity_; }
  // The number the game gives for an entity.
  int32_t EntityNumber(int32_t entity) const;
  const ModelCatalog& Models() const { return streaming.Catalog(); }
  const Ped* FindPed(int32_t handle) const { return peds.Find(handle); }
  const WorldObject* FindObject(int32_t handle) const { return objects.Find(handle); }
  int32_t SequenceProgress(int32_t ped) const { return tasks.Progress(ped); }
  bool AnimDictionaryLoaded(std::string_view name) const {
    return streaming.AnimDictionaryLoaded(name, Tick());
  }
  size_t PedCount() const { return peds.Count(); }
  const std::vector<QueuedEvent>& Queue() const { return events.Frame(); }
  bool ModelLoaded(uint32_t model) const { return streaming.ModelLoaded(model, Tick()); }
  // The text the plugin hashed to this value, or the catalog's name, or "".
  std::string NameOf(uint32_t hash) const;
  // The text of a wrapped text value ("" if unknown; without history only
  // this tick's texts are known).
  std::string WrappedText(uint64_t value) const { return texts.Unwrap(value); }
  const std::vector<ScenarioPoint>& ScenarioPoints() const { return objects.Points(); }
  const std::vector<WildHorseSighting>& WildHorses() const { return sightings_; }
  // The plugin read the event of this wild horse.
  void MarkExamined(const Ped& ped);

  // The parts, for the natives' answers.
  Peds peds;
  Objects objects;
  EventQueue events;
  Streaming streaming;
  PedTasks tasks;
  Texts texts;

 private:
  void PlaceNew(int32_t ped, Vector3 position, float heading);
  Ped& InsertPed(int32_t handle, PedKind kind, uint32_t model, Vector3 position);

  GameOptions options_;
  float frameSeconds_;
  float frameValue_;
  GameCounts counts_;
  WorldRandom random_;      // the population, the ride and the models' load ticks
  WorldRandom hostRandom_;  // the host's random natives
  std::deque<int32_t> randomInts_;
  std::optional<int32_t> chanceDraw_;
  std::deque<float> randomFloats_;
  int32_t nextHandle_;
  int32_t player_ = 0;
  int32_t playerId_ = 0;
  uint32_t playerWeapon_;
  int32_t aimedEntity_ = 0;
  std::unordered_map<int32_t, int32_t> entityNumbers_;
  std::vector<WildHorseSighting> sightings_;
};

}  // namespace tamberlo::sim
