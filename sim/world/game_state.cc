/*
 * Keeps the simulated game world and moves it on one tick at a time. Peds and objects are reached
 * by handle, and the setters that tests use mostly go through Place, which creates a ped for a
 * handle nobody holds. Step opens a new event frame, so an ambient spawn has to come after it for
 * its event to be there during that tick. Ped headings and the host's random draws come from
 * separate generators, and queued draws go ahead of the generated ones.
 */
#include "sim/world/game_state.h"

#include <cmath>
#include <utility>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

constexpr uint32_t kPedCreatedType = JenkinsHash("EVENT_PED_CREATED");
// The game's animations of a public hanging, and how long they take to load.
constexpr const char* kGallowsDictionary = "script_re@public_hanging@lever";
constexpr int kAnimDictionaryLoadTicks = 3;

// A heading in [0, 360), as the game reports one.
float Heading(float degrees) {
  // fmod keeps the sign of its input: 450 gives 90, while -450 gives -90 and then 270.
  float heading = std::fmod(degrees, 360.0f);
  return heading < 0.0f ? heading + 360.0f : heading;
}

}  // namespace

// One tick lasts a whole game second here, and with randomDraws off DrawInt and DrawFloat give
// their lower bound unless a test has set a draw.
GameOptions GameOptions::Scripted() {
  GameOptions options;
  options.fps = 1.0;
  options.streaming.gameModels = false;
  options.randomDraws = false;
  options.firstHandle = 1000;
  return options;
}

// Both generators start from the one seed, so a run can be repeated, but the XOR gives them
// different sequences: the number of host draws does not shift the headings of later peds.
// frameValue_ is set from frameSeconds_, which therefore has to be declared before it.
GameState::GameState(GameOptions options)
    : streaming(options.streaming),
      texts(options.keepHistory),
      options_(options),
      frameSeconds_(static_cast<float>(1.0 / options.fps)),
      frameValue_(frameSeconds_),
      random_(options.seed),
      hostRandom_(options.seed ^ 0x5DEECE66Dull),
      nextHandle_(options.firstHandle),
      playerWeapon_(JenkinsHash("WEAPON_UNARMED")) {
  if (options_.streaming.gameModels)
    AddAnimDictionary(kGallowsDictionary, kAnimDictionaryLoadTicks);
}

// The tick count goes up before NextFrame, so events scheduled for tick 5 enter the queue in the
// step that makes the count 5. The result counts the events of the frame just ended that nobody
// examined.
uint64_t GameState::Step() {
  texts.NextTick();
  ++counts_.ticks;
  uint64_t unread = events.NextFrame(counts_.ticks);
  tasks.Advance(peds, frameSeconds_, options_.fps);
  return unread;
}

Ped& GameState::InsertPed(int32_t handle, PedKind kind, uint32_t model, Vector3 position) {
  Ped ped;
  ped.handle = handle;
  ped.kind = kind;
  ped.model = model;
  ped.position = position;
  ped.heading = static_cast<float>(random_.Uniform(0.0, 360.0));
  ped.createdTick = counts_.ticks;
  // The ped keeps the index its sighting is about to get, so the size is read before push_back.
  // Entries are not erased when a ped goes, which keeps the indices valid; without keepHistory the
  // list does not grow at all.
  if (kind == PedKind::kWildHorse && options_.keepHistory) {
    ped.sighting = static_cast<int32_t>(sightings_.size());
    sightings_.push_back({{position.x, position.y}, counts_.ticks, false});
  }
  return peds.Insert(ped);
}

// With 1000 next and a test already holding 1000 and 1001, the new ped gets 1002 and the counter
// moves to 1003.
int32_t GameState::AddPed(PedKind kind, uint32_t model, Vector3 position) {
  while (peds.Has(nextHandle_)) ++nextHandle_;  // a handle a test placed
  return InsertPed(nextHandle_++, kind, model, position).handle;
}

// Unlike AddPed and Place, this also queues the creation event, in the frame that is current now.
int32_t GameState::SpawnAmbient(PedKind kind, uint32_t model, Vector3 position) {
  int32_t handle = AddPed(kind, model, position);
  events.Add(PedCreated(handle));
  ++counts_.pedCreatedEvents;
  if (kind == PedKind::kWildHorse) ++counts_.wildHorseEvents;
  return handle;
}

// The player's ped stays, whatever handle is asked for.
void GameState::RemovePed(int32_t handle) {
  if (handle != player_) peds.Remove(handle);
}

void GameState::MarkExamined(const Ped& ped) {
  if (ped.sighting >= 0) sightings_[static_cast<size_t>(ped.sighting)].examined = true;
}

// Peds are looked up before objects. An unknown handle becomes a person with model 0, and no
// creation event is queued.
void GameState::Place(int32_t entity, Vector3 position) {
  if (Ped* ped = peds.Find(entity)) {
    ped->position = position;
  } else if (WorldObject* object = objects.Find(entity)) {
    object->position = position;
  } else {
    InsertPed(entity, PedKind::kPerson, 0, position).facesFixed = true;
  }
}

// The heading is set after Place because inserting a ped gives it a random one. It is stored as
// passed, without the wrap that SetHeading applies, so pass a value in [0, 360).
void GameState::PlaceNew(int32_t ped, Vector3 position, float heading) {
  Place(ped, position);
  if (Ped* placed = peds.Find(ped)) placed->heading = heading;
}

// An unknown handle gives the origin, which a caller cannot tell from an entity standing there.
Vector3 GameState::PositionOf(int32_t entity) const {
  if (const Ped* ped = peds.Find(entity)) return ped->position;
  if (const WorldObject* object = objects.Find(entity)) return object->position;
  return {0.0f, 0.0f, 0.0f};
}

void GameState::SetDirection(int32_t entity, Vector3 direction) {
  if (!peds.Has(entity)) Place(entity, {0.0f, 0.0f, 0.0f});
  Ped* ped = peds.Find(entity);
  ped->facesFixed = true;
  ped->facing = direction;
}

// A ped takes only the z angle, as its heading; an object keeps all three angles as well. Unknown
// handles are ignored rather than created.
void GameState::SetRotation(int32_t entity, Vector3 degrees) {
  if (Ped* ped = peds.Find(entity)) {
    ped->heading = Heading(degrees.z);
  } else if (WorldObject* object = objects.Find(entity)) {
    object->rotation = degrees;
    object->heading = Heading(degrees.z);
  }
}

void GameState::SetHeading(int32_t entity, float degrees) {
  if (Ped* ped = peds.Find(entity)) {
    ped->heading = Heading(degrees);
  } else if (WorldObject* object = objects.Find(entity)) {
    object->heading = Heading(degrees);
  }
}

// In the game a ped's kind decides its wild test; the horse test belongs to
// its model value.
void GameState::SetPedTests(int32_t ped, uint32_t value, bool valuePasses, bool pedPasses) {
  if (!peds.Has(ped)) Place(ped, {0.0f, 0.0f, 0.0f});
  Ped* found = peds.Find(ped);
  found->model = value;
  // The two flags select the kind: both give a wild horse, pedPasses alone another animal,
  // valuePasses alone a domestic horse, neither a person.
  if (pedPasses) {
    found->kind = valuePasses ? PedKind::kWildHorse : PedKind::kAnimal;
  } else {
    found->kind = valuePasses ? PedKind::kDomesticHorse : PedKind::kPerson;
  }
  streaming.SetHorseTest(value, valuePasses);
}

// A new handle is inserted as a person and only then turned into a wild horse, so it gets no
// sighting, even with keepHistory on.
void GameState::AddWildHorse(int32_t ped, Vector3 position) {
  Place(ped, position);
  SetPedTests(ped, 4, true, true);
}

void GameState::SetPlayer(int32_t ped, Vector3 position) {
  player_ = ped;
  Place(ped, position);
}

// A number set for the entity wins over its ped's model; with neither, the result is 0.
int32_t GameState::EntityNumber(int32_t entity) const {
  auto it = entityNumbers_.find(entity);
  if (it != entityNumbers_.end()) return it->second;
  const Ped* ped = peds.Find(entity);
  return ped != nullptr ? static_cast<int32_t>(ped->model) : 0;
}

int32_t GameState::PlaceObject(uint32_t model, Vector3 position) {
  WorldObject object;
  object.handle = NewHandle();
  object.model = model;
  object.position = position;
  objects.Add(std::move(object));
  return objects.All().back().handle;
}

// The point stays in the list and is only marked, so it can still be found by its handle.
void GameState::DropScenarioPoint(int32_t point) {
  if (ScenarioPoint* found = objects.FindPoint(point)) found->exists = false;
}

QueuedEvent GameState::PedCreated(int32_t ped) {
  return {kPedCreatedType, ped};
}

QueuedEvent GameState::PedCreatedWithoutData() {
  return {kPedCreatedType, 0, false};
}

bool GameState::IsPedCreated(const QueuedEvent& event) {
  return event.type == kPedCreatedType;
}

void GameState::AddModel(std::string_view name, int loadTicks) {
  uint32_t hash = JenkinsHash(name);
  texts.AddName(hash, name);
  streaming.AddModel(hash, loadTicks, Tick());
}

void GameState::PreloadTextureDictionary(std::string_view name) {
  streaming.PreloadTextureDictionary(JenkinsHash(name));
}

void GameState::NeverLoadTextureDictionary(std::string_view name) {
  streaming.NeverLoadTextureDictionary(JenkinsHash(name));
}

// Draws are handed out in the order queued and are not checked against the range asked for.
void GameState::QueueRandomInts(std::initializer_list<int32_t> draws) {
  randomInts_.insert(randomInts_.end(), draws);
}

void GameState::QueueRandomFloats(std::initializer_list<float> draws) {
  randomFloats_.insert(randomFloats_.end(), draws);
}

// A queued draw comes first, then chanceDraw_, which answers only the exact range 0 to 10000 and
// is not used up. After queueing 7, DrawInt(0, 3) returns 7.
int32_t GameState::DrawInt(int32_t low, int32_t high) {
  if (!randomInts_.empty()) {
    int32_t draw = randomInts_.front();
    randomInts_.pop_front();
    return draw;
  }
  if (chanceDraw_ && low == 0 && high == 10000) return *chanceDraw_;
  return options_.randomDraws ? hostRandom_.Range(low, high) : low;
}

float GameState::DrawFloat(float low, float high) {
  if (!randomFloats_.empty()) {
    float draw = randomFloats_.front();
    randomFloats_.pop_front();
    return draw;
  }
  // Written as a negation so that a NaN bound also returns `low`, as an empty or reversed range
  // does.
  if (!options_.randomDraws || !(high > low)) return low;
  // 24 random bits: exactly representable, so the draw stays below `high`.
  float unit = static_cast<float>(hostRandom_.Next() >> 40) * 0x1.0p-24f;
  float value = low + (high - low) * unit;
  // The sum can still round up to `high`: for 1 to 2 with the largest unit, 1 - 2^-24, it lands
  // halfway between two floats and becomes 2. The step back gives the largest float below 2.
  if (value >= high) value = std::nextafter(high, low);
  return value;
}

// Names registered through AddModel win over the catalog; a hash known to neither gives an empty
// string.
std::string GameState::NameOf(uint32_t hash) const {
  if (const std::string* name = texts.Name(hash)) return *name;
  const ModelInfo* info = streaming.Catalog().Find(hash);
  return info != nullptr ? std::string(info->name) : std::string();
}

}  // namespace tamberlo::sim
