// World: the game as the plugin sees it through its natives, on any host.
//
// It answers every native a run of the plugin calls (start-up, its passes and
// the debug tools), each in one place (Handlers(), to install on a host), and
// moves on one game tick per Step(). In the simulator the player rides across
// the map and the game creates peds near the player (wild horses, often in
// herds; domestic and ridden horses; people; other animals), queueing one
// ped-created event for each in event queue 0, for that tick only; models of
// the game's catalog stream in a few ticks after they are asked for. A test
// scripts the same world instead (Scripted() options): it places the player
// and peds, queues events, decides a ped's two tests, adds the models that
// load and queues the next random draws. What the plugin did (horses created
// and why some were not, released peds, blips, notifications, drawn text,
// object searches) and what it saw (events examined or missed while it did
// not read the queue) are kept for the caller. Objects (a gallows' lever and
// trapdoors, the furniture of a hideout) stand, turn and play animations;
// peds perform task sequences over the ticks; animation dictionaries load a
// few ticks after they are asked for; scenario points are made and removed.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/vector3.h"
#include "sim/world/model_catalog.h"
#include "sim/world/native_call.h"
#include "sim/world/player_route.h"
#include "sim/world/random.h"

namespace tamberlo::sim {

enum class PedKind : uint8_t {
  kPlayer,
  kWildHorse,
  kDomesticHorse,
  kRiddenHorse,
  kPerson,
  kAnimal,
  kScripted
};

// Ped-created events per game second, by what the game creates.
struct PopulationRates {
  double wildHerds = 1.0 / 25.0;  // each one to five wild horses
  double domesticHorses = 1.0 / 20.0;
  double riddenHorses = 1.0 / 20.0;  // a rider and the horse
  double people = 1.0 / 4.0;
  double animals = 1.0 / 8.0;
};

struct WorldOptions {
  // A world for a test to script: no population, a player only where the
  // test puts one, no models but those the test adds, random draws only as
  // the test queues them (the low end of the range otherwise), a frame of one
  // second and ped handles from 1000.
  static WorldOptions Scripted();

  uint64_t seed = 1;
  double fps = 60.0;
  bool ambientPopulation = true;
  bool ridingPlayer = true;  // the player rides from playerStart; off: none until set
  bool gameModels = true;    // the game's model catalog streams in and passes the horse test
  bool randomDraws = true;   // random natives draw when no draw is queued; off: the low end
  int32_t firstHandle = 0x100;
  PopulationRates rates;
  float ridingSpeed = 8.0f;  // world units per game second
  Vector3 playerStart{-300.0f, 650.0f, 0.0f};
  MapBounds bounds;
  float spawnMinDistance = 80.0f;   // ambient peds appear this far from the player...
  float spawnMaxDistance = 180.0f;  // ...and no farther
  float despawnDistance = 350.0f;   // and are removed beyond this
  int modelLoadTicksMin = 2;        // a known model streams in after this many ticks...
  int modelLoadTicksMax = 6;        // ...up to this many
  // Whether the world keeps a record of the player's path, each wild horse
  // sighting, extra horse, creation failure and notification. A long (soak)
  // run turns this off so that the world's memory stays flat; Stats() counts
  // either way.
  bool keepHistory = true;
};

struct Ped {
  int32_t handle = 0;
  PedKind kind = PedKind::kPerson;
  uint32_t model = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  bool facesFixed = false;  // set by a test: `facing` instead of the heading's direction
  Vector3 facing{0.0f, 0.0f, 0.0f};
  uint64_t createdTick = 0;
  int32_t sighting = -1;  // index into WildHorses() for a wild horse
  bool released = false;  // handed back to the game by its script
  bool configFlag130 = false, outfit = false, keepTasks = false;  // set up by its script
};

// One event of queue 0: its type and the ped its one data slot carries
// (none when `hasData` is off: the host leaves the data as it finds it).
struct QueuedEvent {
  uint32_t type = 0;
  int32_t ped = 0;
  bool hasData = true;
  bool examined = false;
};

// The figures of a run so far.
struct WorldStats {
  uint64_t ticks = 0;
  uint64_t pedCreatedEvents = 0;
  uint64_t wildHorseEvents = 0;
  uint64_t eventsExamined = 0;  // the plugin read their type
  uint64_t wildHorsesExamined = 0;
  uint64_t eventsMissed = 0;   // left the queue without being read
  uint64_t spawnAttempts = 0;  // models asked for by the plugin
  uint64_t horsesCreated = 0;
  uint64_t passes = 0;  // passes of the plugin's loop completed
  uint64_t passNativesTotal = 0;
  uint64_t passNativesMax = 0;
  uint64_t nativesAnswered = 0;
  uint64_t noEntityCalls = 0;  // natives given a handle that names nothing
};

struct MapPoint {
  float x = 0.0f, y = 0.0f;
};

struct WildHorseSighting {
  MapPoint at;
  uint64_t tick = 0;
  bool examined = false;
};

struct ExtraHorse {
  int32_t ped = 0;
  std::string model;
  uint32_t modelHash = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  uint64_t tick = 0;
  int32_t cause = 0;  // the wild horse it was made for, 0 when unknown
  Vector3 causePosition{0.0f, 0.0f, 0.0f};
};

enum class FailureReason { kUnknownModel, kNotLoaded, kAbandoned, kStillLoading };
const char* FailureReasonText(FailureReason reason);

struct CreationFailure {
  std::string model;
  FailureReason reason = FailureReason::kUnknownModel;
  uint64_t tick = 0;
};

struct Blip {
  int32_t handle = 0;
  int32_t entity = 0;
  uint32_t type = 0;
  std::string name;
};

// A notification, or a text drawn in one frame as the game read it when it
// rendered that frame (at the start of the next tick).
struct ScreenText {
  std::string text;
  uint64_t tick = 0;
  float x = 0.0f, y = 0.0f;  // drawn text only
};
std::vector<std::string> TextsOf(const std::vector<ScreenText>& texts);

// An object of the game: where it stands, how it is turned, the heading the
// game reports for it (the rotation's z unless a test sets it apart) and the
// animation it plays ("" when none).
struct WorldObject {
  int32_t handle = 0;
  uint32_t model = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  Vector3 rotation{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  std::string animation;
  std::string dictionary;
};

// A scenario point: free-standing, or tied to an object and placed at the
// object's position plus the offset it was made with.
struct ScenarioPoint {
  int32_t handle = 0;
  uint32_t scenario = 0;
  int32_t object = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
  float heading = 0.0f;
  bool exists = true;
};

// One task of a ped: walk to a point (and face the heading there), turn to a
// heading, or play an animation for a while.
struct PedTask {
  enum class Kind : uint8_t { kGoTo, kTurn, kAnimation };
  Kind kind = Kind::kTurn;
  Vector3 target{0.0f, 0.0f, 0.0f};
  float speed = 1.0f;
  float heading = 0.0f;
  std::string animation;
};

struct ObjectSearch {
  Vector3 position{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
  uint32_t model = 0;
  int32_t found = 0;
};

class World {
 public:
  explicit World(WorldOptions options = {});

  // The natives the world answers, each with its handler, to install on a host.
  std::vector<std::pair<NativeHash, NativeHandler>> Handlers();
  // One native call, answered; false when the world does not know the native.
  bool Answer(NativeCall& call);

  // One game tick: retires last tick's events, the player rides on, the game
  // creates peds and queues their events.
  void Step();
  // Ends the run's bookkeeping (a creation still waiting for its model).
  void Finish();

  // --- Arranging a scene (tests and benchmarks) ----------------------------
  int32_t AddPed(PedKind kind, uint32_t model, Vector3 position);
  // Adds a ped and queues its ped-created event for this tick.
  int32_t SpawnAmbient(PedKind kind, uint32_t model, Vector3 position);
  int32_t PlaceObject(uint32_t model, Vector3 position);
  // Turns an entity (an object's heading follows the rotation's z).
  void SetRotation(int32_t entity, Vector3 degrees);
  void SetHeading(int32_t entity, float degrees);
  // Every object search finds an object of the model it asks for: the nearest
  // one within its radius, or else a new one at the search's centre. Objects
  // of a missing model are never found.
  void SetSearchesFind(bool on) { searchesFind_ = on; }
  void SetObjectMissing(uint32_t model) { missingObjects_.push_back(model); }
  void RemovePed(int32_t handle);

  // The player is `ped`, standing at `position`.
  void SetPlayer(int32_t ped, Vector3 position);
  // The player's handle names a ped the world does not have.
  void SetPlayerWithoutPed(int32_t handle) { player_ = handle; }
  // Puts `entity` at `position`; an entity the world does not have yet becomes
  // a person facing nowhere.
  void Place(int32_t entity, Vector3 position);
  Vector3 PositionOf(int32_t entity) const;
  void SetDirection(int32_t entity, Vector3 direction);
  // The player's id, the weapon the player holds (at first "WEAPON_UNARMED")
  // and the entity the player aims at (0: none), which both aim queries give.
  void SetPlayerId(int32_t id) { playerId_ = id; }
  void SetPlayerWeapon(uint32_t weapon) { playerWeapon_ = weapon; }
  void SetPlayerAim(int32_t entity) { aimedEntity_ = entity; }
  // The number the game gives for an entity (otherwise its model).
  void SetEntityNumber(int32_t entity, int32_t number) { entityNumbers_[entity] = number; }

  // Queue 0 holds the events of one frame: those added for a tick are there
  // while that tick runs and are gone when the next one starts.
  void AddEvent(QueuedEvent event);  // to the current frame
  void AddEventAtTick(uint64_t tick, QueuedEvent event);
  static QueuedEvent PedCreated(int32_t ped);
  static QueuedEvent PedCreatedWithoutData();
  // A faulty count: the game reports `extra` more events than there are;
  // those past the last have type 0 and no data.
  void SetEventCountSurplus(int32_t extra) { eventCountSurplus_ = extra; }

  // The ped's model value and the answers of its two tests: the value's
  // horse test (for every ped of that value) and the ped's wild test.
  void SetPedTests(int32_t ped, uint32_t value, bool valuePasses, bool pedPasses);
  // A ped at `position` that passes both tests.
  void AddWildHorse(int32_t ped, Vector3 position);
  // A model that is loaded `loadTicks` ticks after it is first asked for (0:
  // already loaded).
  void AddModel(std::string_view name, int loadTicks = 0);
  void SetNextHandle(int32_t handle) { nextHandle_ = handle; }
  void SetNextBlip(int32_t handle) { nextBlip_ = handle; }
  // An animation dictionary the game has, loaded `loadTicks` ticks after it is
  // first asked for (0: in the same tick; kNeverLoads: never), or loaded from
  // the start. Dictionaries not added do not exist.
  static constexpr int kNeverLoads = -1;
  void AddAnimDictionary(std::string_view name, int loadTicks);
  void AddLoadedAnimDictionary(std::string_view name);
  // A texture dictionary loaded from the start, or one that never loads (any
  // other loads a few ticks after it is first asked for).
  void PreloadTextureDictionary(std::string_view name);
  void NeverLoadTextureDictionary(std::string_view name);
  // The id the next task sequence receives.
  void SetNextSequence(int32_t id) { nextSequence_ = id; }
  // The game removes a scenario point on its own.
  void DropScenarioPoint(int32_t point);
  // What the game leaves in the high half of the scenario-point natives'
  // 32-bit results (0 by default).
  void SetStaleHighHalf(uint32_t bits) { staleHighHalf_ = bits; }

  // Draws the random natives hand out first, in order.
  void QueueRandomInts(std::initializer_list<int32_t> draws);
  void QueueRandomFloats(std::initializer_list<float> draws);
  void SetFrameValue(float seconds) { frameValue_ = seconds; }

  // --- Reading the world ---------------------------------------------------
  const WorldOptions& Options() const { return options_; }
  const WorldStats& Stats() const { return stats_; }
  uint64_t Tick() const { return stats_.ticks; }
  double GameSeconds() const { return static_cast<double>(stats_.ticks) / options_.fps; }
  float FrameSeconds() const { return frameSeconds_; }
  int32_t PlayerPed() const { return player_; }
  const PlayerRoute& Route() const { return route_; }
  const ModelCatalog& Models() const { return catalog_; }
  const Ped* FindPed(int32_t handle) const;
  const WorldObject* FindObject(int32_t handle) const;
  // The ped's place in the sequence it performs, -1 when it performs none.
  int32_t SequenceProgress(int32_t ped) const;
  bool AnimDictionaryLoaded(std::string_view name) const;
  size_t PedCount() const { return peds_.size(); }
  const std::vector<QueuedEvent>& Queue() const { return queue_; }
  bool ModelLoaded(uint32_t model) const;
  // The text the plugin hashed to this value, or the catalog's name, or "".
  std::string NameOf(uint32_t hash) const;
  // The text of a wrapped text value, as it was when wrapped ("" if unknown;
  // without history only this tick's texts are known).
  std::string WrappedText(uint64_t value) const;

  const std::vector<MapPoint>& PlayerPath() const { return path_; }
  const std::vector<WildHorseSighting>& WildHorses() const { return sightings_; }
  const std::vector<ExtraHorse>& ExtraHorses() const { return extraHorses_; }
  const std::vector<CreationFailure>& Failures() const { return failures_; }
  const std::vector<int32_t>& ReleasedEntities() const { return released_; }
  const std::vector<Blip>& Blips() const { return blips_; }
  const std::vector<ScreenText>& Notifications() const { return notifications_; }
  const std::vector<ScreenText>& DrawnTexts() const { return drawnTexts_; }
  const std::vector<ObjectSearch>& ObjectSearches() const { return objectSearches_; }
  const std::vector<ScenarioPoint>& ScenarioPoints() const { return scenarioPoints_; }

 private:
  struct Attempt {
    uint32_t model = 0;
    uint64_t tick = 0;
    int32_t cause = 0;
  };
  struct AnimDictionary {
    int loadTicks = 0;
    bool requested = false;
    uint64_t readyTick = 0;
  };
  // A ped working through its tasks, the current one `ticks` ticks old.
  struct Performance {
    int32_t ped = 0;
    std::vector<PedTask> tasks;
    size_t current = 0;
    int ticks = 0;
  };
  // A wrapped text, and the plugin's own storage of a literal one, which the
  // game reads again when the frame that drew it renders.
  struct Text {
    std::string text;
    const char* literal;
  };
  struct PendingDraw {
    const char* literal;
    float x, y;
  };

  Ped* MutablePed(int32_t handle);
  Ped& InsertPed(int32_t handle, PedKind kind, uint32_t model, Vector3 position);
  void QueueScheduledEvents();
  void CreateAmbientPeds();
  void CreateHerd(const Vector3& around);
  Vector3 AmbientSpot();
  Vector3 Near(const Vector3& center, float radius);
  uint32_t PickModel(ModelKind kind);
  void CullFarPeds();
  void CloseAttempt(FailureReason reason);
  void RenderFrame();
  bool KnownModel(uint32_t model) const;
  bool IsHorseModel(uint32_t model) const;
  WorldObject* MutableObject(int32_t handle);
  void AdvanceTasks();
  bool AdvanceTask(Performance& performance);
  const AnimDictionary* FindAnimDictionary(const char* name) const;

  // Natives: one row per native, sorted by hash.
  using Answerer = void (*)(World&, NativeCall&);
  struct NativeRow {
    NativeHash hash;
    Answerer answer;
  };
  static const std::vector<NativeRow>& NativeTable();

  void OnPlayerPed(NativeCall& call);
  void OnEventType(NativeCall& call);
  void OnEventData(NativeCall& call);
  void OnIsWildAnimal(NativeCall& call);
  void OnEntityPosition(NativeCall& call);
  void OnEntityForward(NativeCall& call);
  void OnEntityRotation(NativeCall& call);
  void OnRandomInt(NativeCall& call);
  void OnRandomFloat(NativeCall& call);
  void OnNameHash(NativeCall& call);
  void OnRequestModel(NativeCall& call);
  void OnCreatePed(NativeCall& call);
  void OnPedSetup(NativeCall& call);
  void OnReleasePed(NativeCall& call);
  void OnAddBlip(NativeCall& call);
  void OnSetBlipName(NativeCall& call);
  void OnTextValue(NativeCall& call);
  void OnDrawText(NativeCall& call);
  void OnNotice(NativeCall& call, size_t titleOffset, size_t subtitleOffset);
  void AddNotification(std::string text);
  void OnDictionary(NativeCall& call, bool request);
  void OnFindObject(NativeCall& call);
  void OnCurrentWeapon(NativeCall& call);
  void OnAim(NativeCall& call);
  void OnEntityNumber(NativeCall& call);
  void OnEntityHeading(NativeCall& call);
  void OnSetRotation(NativeCall& call);
  void OnSetCoords(NativeCall& call);
  WorldObject* AnimatedObject(NativeCall& call);
  void OnPlayEntityAnim(NativeCall& call);
  void OnStopEntityAnim(NativeCall& call);
  void OnCreatePoint(NativeCall& call, bool onObject);
  void OnPoint(NativeCall& call);
  void ReturnPointResult(NativeCall& call, int32_t value) const;
  ScenarioPoint* MutablePoint(int32_t handle);
  void OnOpenSequence(NativeCall& call);
  void OnTask(NativeCall& call);
  void OnPerformSequence(NativeCall& call);
  void OnSequenceProgress(NativeCall& call);
  void OnAnimDictionary(NativeCall& call);

  uint64_t AddText(std::string text, const char* literal);
  const Text* TextOf(uint64_t value) const;

  WorldOptions options_;
  float frameSeconds_;
  float frameValue_;         // what the frame-time native answers
  uint64_t ticksPerSecond_;  // the path and the far peds are seen to once a second
  WorldRandom worldRandom_;  // the population and the route
  WorldRandom hostRandom_;   // the host's random natives
  ModelCatalog catalog_;
  PlayerRoute route_;
  WorldStats stats_;

  std::vector<Ped> peds_;
  std::unordered_map<int32_t, size_t> pedIndex_;
  int32_t nextHandle_;
  int32_t nextBlip_ = 1;
  int32_t player_ = 0;
  int32_t playerId_ = 0;
  uint32_t playerWeapon_;
  int32_t aimedEntity_ = 0;
  std::unordered_map<int32_t, int32_t> entityNumbers_;
  std::vector<QueuedEvent> queue_;
  std::multimap<uint64_t, QueuedEvent> scheduled_;
  int32_t eventCountSurplus_ = 0;
  uint32_t pedCreatedType_;
  std::vector<WorldObject> objects_;
  bool searchesFind_ = false;
  std::vector<uint32_t> missingObjects_;
  std::vector<ScenarioPoint> scenarioPoints_;
  uint32_t staleHighHalf_ = 0;
  std::unordered_map<uint32_t, AnimDictionary> animDictionaries_;
  std::unordered_map<int32_t, std::vector<PedTask>> sequences_;
  int32_t openSequence_ = 0;
  int32_t nextSequence_ = 1;
  std::vector<Performance> performing_;  // empty unless some ped has tasks

  std::unordered_map<uint32_t, uint64_t> modelReadyTick_;  // known models asked for
  std::unordered_map<uint32_t, int> addedModels_;          // a test's models: their load ticks
  std::unordered_map<uint32_t, bool> horseTests_;          // a test's answers by model value
  std::unordered_map<uint32_t, uint64_t> dictionaryReadyTick_;
  std::unordered_map<uint32_t, std::string> names_;  // hashed through the native
  uint32_t recentNames_[64] = {};  // hashes known to be in names_, by their low bits
  std::optional<Attempt> attempt_;
  int32_t lastWildHorseTested_ = 0;
  std::deque<int32_t> randomInts_;
  std::deque<float> randomFloats_;

  std::vector<Text> texts_;  // from textBase_ on: this tick's, or all with history
  uint64_t textBase_ = 0;
  std::vector<PendingDraw> pendingDraws_;
  std::string pendingNotification_;
  uint64_t playerPedCalls_ = 0;
  uint64_t passStartAnswered_ = 0;

  std::vector<MapPoint> path_;
  std::vector<WildHorseSighting> sightings_;
  std::vector<ExtraHorse> extraHorses_;
  std::vector<CreationFailure> failures_;
  std::vector<int32_t> released_;
  std::vector<Blip> blips_;
  std::vector<ScreenText> notifications_;
  std::vector<ScreenText> drawnTexts_;
  std::vector<ObjectSearch> objectSearches_;
};

}  // namespace tamberlo::sim
