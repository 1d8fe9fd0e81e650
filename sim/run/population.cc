/*
 * Drives the player along the route and fills the world around it, one tick per Step. The route
 * moves first, then the player's ped is placed on it; once a game second the path is recorded and
 * far peds are culled, and last of all new peds may appear. Route, places, models and chances all
 * draw from the game state's one generator, so adding or reordering a draw shifts every later one.
 * With riding off the route stays at its start, and ambient peds still gather there without being
 * culled.
 */
#include "sim/run/population.h"

#include <cmath>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kHerdRadius = 12.0f;

// How many wild horses run together: often several.
int HerdSize(WorldRandom& random) {
  // These are running totals: u = 0.5 passes 0.20 and 0.45, stops at 0.70 and gives 3 horses. The
  // last bound keeps the size at 5 as long as u is below 1.
  constexpr double kCumulative[] = {0.20, 0.45, 0.70, 0.90, 1.0};  // 1 to 5 horses
  double u = random.Uniform();
  int size = 1;
  for (double bound : kCumulative) {
    if (u < bound) break;
    ++size;
  }
  return size;
}

}  // namespace

Population::Population(GameState& state, PopulationOptions options)
    : state_(state),
      options_(options),
      route_(options.bounds, options.playerStart.x, options.playerStart.y, options.ridingSpeed),
      ticksPerSecond_(static_cast<uint64_t>(std::lround(state.Options().fps))) {
  if (!options_.riding) return;
  int32_t player = state_.AddPed(PedKind::kPlayer, JenkinsHash("player_zero"), route_.Position());
  state_.SetPlayer(player, route_.Position());
  state_.Place(player, route_.Position(), route_.Heading());
  if (state_.Options().keepHistory) path_.push_back({route_.Position().x, route_.Position().y});
}

void Population::Step() {
  if (options_.riding) {
    route_.Advance(state_.FrameSeconds(), state_.Random());
    state_.Place(state_.PlayerPed(), route_.Position(), route_.Heading());
    uint64_t tick = state_.Tick();
    // The zero test must come first, because a rate below half a frame a second rounds to 0 and
    // the remainder would then divide by it. Such a game does this work on every tick.
    if (ticksPerSecond_ == 0 || tick % ticksPerSecond_ == 0) {
      if (state_.Options().keepHistory) path_.push_back({route_.Position().x, route_.Position().y});
      CullFarPeds();
    }
  }
  if (options_.ambient) CreateAmbientPeds();
}

Vector3 Population::Near(const Vector3& center, float radius) {
  WorldRandom& random = state_.Random();
  double angle = random.Uniform(0.0, kTwoPi);
  // The square root spreads the points evenly over the disc's area: a draw of 0.25 gives half the
  // radius, which encloses a quarter of the area.
  double distance = radius * std::sqrt(random.Uniform());
  auto x = static_cast<float>(center.x + distance * std::cos(angle));
  auto y = static_cast<float>(center.y + distance * std::sin(angle));
  return {x, y, GroundHeight(x, y)};
}

Vector3 Population::AmbientSpot() {
  WorldRandom& random = state_.Random();
  double angle = random.Uniform(0.0, kTwoPi);
  // The distance itself is uniform here, so peds stand denser towards the inner edge of the ring.
  double distance = random.Uniform(options_.spawnMinDistance, options_.spawnMaxDistance);
  const Vector3& at = route_.Position();
  auto x = static_cast<float>(at.x + distance * std::cos(angle));
  auto y = static_cast<float>(at.y + distance * std::sin(angle));
  return {x, y, GroundHeight(x, y)};
}

uint32_t Population::PickModel(ModelKind kind) {
  // The index is drawn below the list's size, so there must be at least one model of the kind.
  const auto& models = state_.Models().OfKind(kind);
  return models[state_.Random().Below(models.size())]->hash;
}

void Population::CreateHerd(const Vector3& around) {
  int size = HerdSize(state_.Random());
  for (int i = 0; i < size; ++i) {
    // The model is drawn anew for each horse, so one herd can mix models.
    state_.SpawnAmbient(PedKind::kWildHorse, PickModel(ModelKind::kHorse),
                        Near(around, kHerdRadius));
  }
}

void Population::CreateAmbientPeds() {
  const PopulationRates& rates = options_.rates;
  const double dt = state_.FrameSeconds();
  WorldRandom& random = state_.Random();
  // A rate times the frame's length is the chance for this tick: 1/4 a second at 30 frames gives
  // 1/120. At most one event of each sort happens per tick, so the rates hold only while these
  // products stay well below 1.
  if (random.Chance(rates.wildHerds * dt)) CreateHerd(AmbientSpot());
  if (random.Chance(rates.domesticHorses * dt)) {
    state_.SpawnAmbient(PedKind::kDomesticHorse, PickModel(ModelKind::kHorse), AmbientSpot());
  }
  if (random.Chance(rates.riddenHorses * dt)) {
    // The spot is drawn once and shared, so that rider and horse appear together.
    Vector3 spot = AmbientSpot();
    state_.SpawnAmbient(PedKind::kPerson, PickModel(ModelKind::kPerson), spot);
    state_.SpawnAmbient(PedKind::kRiddenHorse, PickModel(ModelKind::kHorse), spot);
  }
  if (random.Chance(rates.people * dt)) {
    state_.SpawnAmbient(PedKind::kPerson, PickModel(ModelKind::kPerson), AmbientSpot());
  }
  if (random.Chance(rates.animals * dt)) {
    state_.SpawnAmbient(PedKind::kAnimal, PickModel(ModelKind::kAnimal), AmbientSpot());
  }
}

// Peds the plugin's script still owns stay; the player always does.
void Population::CullFarPeds() {
  const Vector3& at = route_.Position();
  // Squared distances are compared, 350 becoming 122500, which spares a root per ped. Height does
  // not count.
  const float limit = options_.despawnDistance * options_.despawnDistance;
  const std::vector<Ped>& peds = state_.peds.All();
  for (size_t i = 0; i < peds.size();) {
    const Ped& ped = peds[i];
    float dx = ped.position.x - at.x, dy = ped.position.y - at.y;
    bool ownedByScript = ped.kind == PedKind::kScripted && !ped.released;
    if (ped.handle != state_.PlayerPed() && !ownedByScript && dx * dx + dy * dy > limit) {
      // `peds` refers to the live list, so `ped` must not be read after this call, and `i` stays
      // put to examine the ped that moved in.
      state_.RemovePed(ped.handle);  // the last ped moves into slot i
    } else {
      ++i;
    }
  }
}

}  // namespace tamberlo::sim
