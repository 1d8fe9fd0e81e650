/*
 * Keeps the world's peds, event queue, wrapped texts and history, and moves them on tick by tick.
 * Step() settles the frame that ended, raises the tick count, then queues scheduled events, moves
 * the player and adds population. Peds lie densely in peds_ while pedIndex_ maps handles to slots,
 * so both must change together. Route, spots, models and headings share worldRandom_, so adding or
 * reordering draws changes what a seed produces.
 */
#include "sim/world/world.h"

#include <cmath>
#include <utility>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kHerdRadius = 12.0f;
// Wrapped text values: a tag in the high half, the text's number in the low.
constexpr uint64_t kTextTag = 0x7E57000000000000ull;
// The game's animations of a public hanging, and how long they take to load.
constexpr const char* kGallowsDictionary = "script_re@public_hanging@lever";
constexpr int kAnimDictionaryLoadTicks = 3;

// How many wild horses run together: often several.
int HerdSize(WorldRandom& random) {
  constexpr double kCumulative[] = {0.20, 0.45, 0.70, 0.90, 1.0};  // 1 to 5 horses
  double u = random.Uniform();
  int size = 1;
  // Size grows by one for each bound that u has reached. For u = 0.5 the bounds 0.20 and 0.45 are
  // passed and 0.70 stops the loop, giving 3 horses.
  for (double bound : kCumulative) {
    if (u < bound) break;
    ++size;
  }
  return size;
}

}  // namespace

// History stays on, so a scripted run can still read its records. With fps 1 every tick is a full
// second, so once-a-second work falls on each tick.
WorldOptions WorldOptions::Scripted() {
  WorldOptions options;
  options.fps = 1.0;
  options.ambientPopulation = false;
  options.ridingPlayer = false;
  options.gameModels = false;
  options.randomDraws = false;
  options.firstHandle = 1000;
  return options;
}

std::vector<std::string> TextsOf(const std::vector<ScreenText>& texts) {
  std::vector<std::string> result;
  result.reserve(texts.size());
  for (const ScreenText& text : texts) result.push_back(text.text);
  return result;
}

const char* FailureReasonText(FailureReason reason) {
  switch (reason) {
    case FailureReason::kUnknownModel:
      return "no such model, it never loads";
    case FailureReason::kNotLoaded:
      return "created before its model had loaded";
    case FailureReason::kAbandoned:
      return "given up while its model loaded";
    case FailureReason::kStillLoading:
      return "model still loading when the run ended";
  }
  return "";
}

World::World(WorldOptions options)
    : options_(options),
      frameSeconds_(static_cast<float>(1.0 / options.fps)),
      frameValue_(frameSeconds_),
      ticksPerSecond_(static_cast<uint64_t>(std::lround(options.fps))),
      worldRandom_(options.seed),
      hostRandom_(options.seed ^ 0x5DEECE66Dull),
      route_(options.bounds, options.playerStart.x, options.playerStart.y, options.ridingSpeed),
      nextHandle_(options.firstHandle),
      playerWeapon_(JenkinsHash("WEAPON_UNARMED")),
      pedCreatedType_(JenkinsHash("EVENT_PED_CREATED")) {
  if (options_.gameModels) AddAnimDictionary(kGallowsDictionary, kAnimDictionaryLoadTicks);
  if (!options_.ridingPlayer) return;
  // The player takes the first handle. AddPed gives a random heading, which the route's heading
  // then replaces.
  player_ = AddPed(PedKind::kPlayer, JenkinsHash("player_zero"), route_.Position());
  MutablePed(player_)->heading = route_.Heading();
  if (options_.keepHistory) path_.push_back({route_.Position().x, route_.Position().y});
}

Ped* World::MutablePed(int32_t handle) {
  auto it = pedIndex_.find(handle);
  return it == pedIndex_.end() ? nullptr : &peds_[it->second];
}

const Ped* World::FindPed(int32_t handle) const {
  auto it = pedIndex_.find(handle);
  return it == pedIndex_.end() ? nullptr : &peds_[it->second];
}

int32_t World::AddPed(PedKind kind, uint32_t model, Vector3 position) {
  while (pedIndex_.count(nextHandle_) != 0) ++nextHandle_;  // a handle a test placed
  return InsertPed(nextHandle_++, kind, model, position).handle;
}

// The handle must not be in use yet. The returned reference points into peds_, so adding or
// removing a ped can invalidate it; keep the handle instead.
Ped& World::InsertPed(int32_t handle, PedKind kind, uint32_t model, Vector3 position) {
  Ped ped;
  ped.handle = handle;
  ped.kind = kind;
  ped.model = model;
  ped.position = position;
  ped.heading = static_cast<float>(worldRandom_.Uniform(0.0, 360.0));
  ped.createdTick = stats_.ticks;
  if (kind == PedKind::kWildHorse && options_.keepHistory) {
    // Taken before the push, so it is the index the new sighting is about to get.
    ped.sighting = static_cast<int32_t>(sightings_.size());
    sightings_.push_back({{position.x, position.y}, stats_.ticks, false});
  }
  pedIndex_[ped.handle] = peds_.size();
  peds_.push_back(ped);
  return peds_.back();
}

int32_t World::SpawnAmbient(PedKind kind, uint32_t model, Vector3 position) {
  int32_t handle = AddPed(kind, model, position);
  queue_.push_back({pedCreatedType_, handle});
  ++stats_.pedCreatedEvents;
  if (kind == PedKind::kWildHorse) ++stats_.wildHorseEvents;
  return handle;
}

int32_t World::PlaceObject(uint32_t model, Vector3 position) {
  int32_t handle = nextHandle_++;
  WorldObject object;
  object.handle = handle;
  object.model = model;
  object.position = position;
  objects_.push_back(std::move(object));
  return handle;
}

// Fills the gap with the last ped, so removal is cheap but slot order changes. Of four peds,
// removing slot 1 moves slot 3 there and updates its index entry. Unknown handles and the player
// are ignored. The handle is passed by value because a caller may read it from the very slot
// overwritten here.
void World::RemovePed(int32_t handle) {
  auto it = pedIndex_.find(handle);
  if (it == pedIndex_.end() || handle == player_) return;
  size_t index = it->second;
  pedIndex_.erase(it);
  if (index + 1 != peds_.size()) {
    peds_[index] = peds_.back();
    pedIndex_[peds_[index].handle] = index;
  }
  peds_.pop_back();
}

bool World::ModelLoaded(uint32_t model) const {
  auto it = modelReadyTick_.find(model);
  return it != modelReadyTick_.end() && stats_.ticks >= it->second;
}

std::string World::NameOf(uint32_t hash) const {
  auto it = names_.find(hash);
  if (it != names_.end()) return it->second;
  const ModelInfo* info = catalog_.Find(hash);
  return info != nullptr ? std::string(info->name) : std::string();
}

void World::Step() {
  // Must run before the tick count rises, so that drawn texts are recorded under the tick that
  // drew them.
  if (!pendingDraws_.empty()) RenderFrame();
  for (const QueuedEvent& event : queue_) stats_.eventsMissed += event.examined ? 0 : 1;
  queue_.clear();
  if (!options_.keepHistory) {
    // Numbers are not reused: after three texts from base 0 the next is number 3, so last tick's
    // values no longer resolve.
    textBase_ += texts_.size();
    texts_.clear();
  }
  ++stats_.ticks;
  if (!scheduled_.empty()) QueueScheduledEvents();

  if (options_.ridingPlayer) {
    route_.Advance(frameSeconds_, worldRandom_);
    if (Ped* player = MutablePed(player_)) {
      player->position = route_.Position();
      player->heading = route_.Heading();
    }
    // A rate below half a frame per second rounds to 0; testing that first avoids a modulo by zero
    // and runs this block every tick. At 60 fps it runs at ticks 60, 120 and so on.
    if (ticksPerSecond_ == 0 || stats_.ticks % ticksPerSecond_ == 0) {
      if (options_.keepHistory) path_.push_back({route_.Position().x, route_.Position().y});
      CullFarPeds();
    }
  }
  if (options_.ambientPopulation) CreateAmbientPeds();
  if (!performing_.empty()) AdvanceTasks();
}

// The frame that just ended is rendered: the game reads the drawn texts now.
void World::RenderFrame() {
  if (options_.keepHistory) {
    for (const PendingDraw& draw : pendingDraws_) {
      // The literal pointer is read only here, so its storage must stay valid until the next
      // Step(). A draw without a literal is recorded as an empty text.
      drawnTexts_.push_back(
          {draw.literal != nullptr ? draw.literal : "", stats_.ticks, draw.x, draw.y});
    }
  }
  pendingDraws_.clear();
}

void World::QueueScheduledEvents() {
  // Matches the current tick exactly. Events sharing a tick are queued in the order they were
  // inserted.
  auto [first, last] = scheduled_.equal_range(stats_.ticks);
  for (auto it = first; it != last; ++it) queue_.push_back(it->second);
  scheduled_.erase(first, last);
}

void World::Finish() {
  if (attempt_) CloseAttempt(FailureReason::kStillLoading);
}

Vector3 World::Near(const Vector3& center, float radius) {
  double angle = worldRandom_.Uniform(0.0, kTwoPi);
  // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
  // which encloses a quarter of the area.
  double distance = radius * std::sqrt(worldRandom_.Uniform());
  auto x = static_cast<float>(center.x + distance * std::cos(angle));
  auto y = static_cast<float>(center.y + distance * std::sin(angle));
  return {x, y, GroundHeight(x, y)};
}

Vector3 World::AmbientSpot() {
  double angle = worldRandom_.Uniform(0.0, kTwoPi);
  // Distance is drawn evenly without a square root, so spots lie denser towards the inner edge of
  // the ring.
  double distance = worldRandom_.Uniform(options_.spawnMinDistance, options_.spawnMaxDistance);
  const Vector3& at = route_.Position();
  auto x = static_cast<float>(at.x + distance * std::cos(angle));
  auto y = static_cast<float>(at.y + distance * std::sin(angle));
  return {x, y, GroundHeight(x, y)};
}

uint32_t World::PickModel(ModelKind kind) {
  const auto& models = catalog_.OfKind(kind);
  // Needs at least one catalog model of this kind.
  return models[worldRandom_.Below(models.size())]->hash;
}

void World::CreateHerd(const Vector3& around) {
  int size = HerdSize(worldRandom_);
  for (int i = 0; i < size; ++i) {
    SpawnAmbient(PedKind::kWildHorse, PickModel(ModelKind::kHorse), Near(around, kHerdRadius));
  }
}

void World::CreateAmbientPeds() {
  const PopulationRates& rates = options_.rates;
  const double dt = frameSeconds_;
  // A rate per second times the frame's seconds gives the chance for one tick. At 60 fps, 1/25
  // becomes 1/1500, or about one herd in 25 seconds.
  if (worldRandom_.Chance(rates.wildHerds * dt)) CreateHerd(AmbientSpot());
  if (worldRandom_.Chance(rates.domesticHorses * dt)) {
    SpawnAmbient(PedKind::kDomesticHorse, PickModel(ModelKind::kHorse), AmbientSpot());
  }
  if (worldRandom_.Chance(rates.riddenHorses * dt)) {
    // Drawn once so that rider and horse appear at the same place.
    Vector3 spot = AmbientSpot();
    SpawnAmbient(PedKind::kPerson, PickModel(ModelKind::kPerson), spot);
    SpawnAmbient(PedKind::kRiddenHorse, PickModel(ModelKind::kHorse), spot);
  }
  if (worldRandom_.Chance(rates.people * dt)) {
    SpawnAmbient(PedKind::kPerson, PickModel(ModelKind::kPerson), AmbientSpot());
  }
  if (worldRandom_.Chance(rates.animals * dt)) {
    SpawnAmbient(PedKind::kAnimal, PickModel(ModelKind::kAnimal), AmbientSpot());
  }
}

void World::CullFarPeds() {
  const Vector3& at = route_.Position();
  // Squared to compare without a square root: 350 becomes 122500. Height plays no part in the
  // distance.
  const float limit = options_.despawnDistance * options_.despawnDistance;
  for (size_t i = 0; i < peds_.size();) {
    const Ped& ped = peds_[i];
    float dx = ped.position.x - at.x, dy = ped.position.y - at.y;
    // A ped made by a script stays however far away it is, until the script releases it.
    bool ownedByScript = ped.kind == PedKind::kScripted && !ped.released;
    if (ped.handle != player_ && !ownedByScript && dx * dx + dy * dy > limit) {
      RemovePed(ped.handle);  // the last ped moves into slot i
    } else {
      ++i;
    }
  }
}

// Needs an open attempt. The model's name is looked up before the reset, which discards the hash.
void World::CloseAttempt(FailureReason reason) {
  if (options_.keepHistory) failures_.push_back({NameOf(attempt_->model), reason, stats_.ticks});
  attempt_.reset();
}

uint64_t World::AddText(std::string text, const char* literal) {
  uint64_t value = kTextTag | (textBase_ + texts_.size());
  texts_.push_back({std::move(text), literal});
  return value;
}

// Rejects values with another tag, forgotten texts and numbers not yet handed out. The pointer
// goes into texts_, so it holds only until a text is added or the list is cleared.
const World::Text* World::TextOf(uint64_t value) const {
  if ((value & 0xFFFFFFFF00000000ull) != kTextTag) return nullptr;
  uint64_t number = value & 0xFFFFFFFFull;
  if (number < textBase_ || number - textBase_ >= texts_.size()) return nullptr;
  return &texts_[number - textBase_];
}

std::string World::WrappedText(uint64_t value) const {
  const Text* text = TextOf(value);
  return text != nullptr ? text->text : std::string();
}

}  // namespace tamberlo::sim
