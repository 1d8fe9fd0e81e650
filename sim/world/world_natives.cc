// The natives the world answers: one row per native, each a short answer on
// the world's state.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/natives.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/world.h"

namespace tamberlo::sim {
namespace {

// Answers the natives a plugin calls by finding each hash in one sorted table and running that
// row's function on the world. Answer searches the table for a single call, while Handlers hands a
// host one closure per row; both count the call before the row runs, and the pass statistics
// depend on that order. The spawn path runs over several calls: the wild animal test remembers a
// horse, a model request opens an attempt naming it as cause, and creating the ped ends the
// attempt as a failure or an extra horse. Many rows answer a handle they cannot find by raising
// noEntityCalls and leaving the result slot alone.
constexpr double kRadians = 0.017453292519943295;
constexpr int kDictionaryLoadTicks = 3;

// Copies eight bytes out of a caller's record at a byte offset. The memcpy matters because a bare
// pointer promises neither alignment nor type. A null record reads as 0, so OnNotice can pass its
// argument on unchecked.
uint64_t ReadSlot(const void* record, size_t offset) {
  uint64_t value = 0;
  if (record != nullptr)
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
  return value;
}

}  // namespace

// The table is built on the first call and shared by every world after that, so a row may hold no
// state of its own; it gets the world as an argument.
const std::vector<World::NativeRow>& World::NativeTable() {
  using namespace natives;  // NOLINT: the table reads as the natives' names
  // clang-format off
  static const std::vector<NativeRow> table = [] {
    std::vector<NativeRow> rows = {
      {kPlayerPed,         [](World& w, NativeCall& c) { w.OnPlayerPed(c); }},
      {kFrameTime,         [](World& w, NativeCall& c) { c.ReturnFloat(w.frameValue_); }},
      {kEventCount,        [](World& w, NativeCall& c) { c.ReturnInt(c.IntArg(0) == 0 ? static_cast<int32_t>(w.queue_.size()) + w.eventCountSurplus_ : 0); }},
      {kEventType,         [](World& w, NativeCall& c) { w.OnEventType(c); }},
      {kEventData,         [](World& w, NativeCall& c) { w.OnEventData(c); }},
      {kPedModelOf,        [](World& w, NativeCall& c) { const Ped* p = w.FindPed(c.IntArg(0)); if (p) c.ReturnInt(static_cast<int32_t>(p->model)); else ++w.stats_.noEntityCalls; }},
      {kIsHorseModel,      [](World& w, NativeCall& c) { c.ReturnBool(w.IsHorseModel(c.UIntArg(0))); }},
      {kIsWildAnimal,      [](World& w, NativeCall& c) { w.OnIsWildAnimal(c); }},
      {kEntityPosition,    [](World& w, NativeCall& c) { w.OnEntityPosition(c); }},
      {kEntityForward,     [](World& w, NativeCall& c) { w.OnEntityForward(c); }},
      {kEntityRotation,    [](World& w, NativeCall& c) { w.OnEntityRotation(c); }},
      {kEntityHeading,     [](World& w, NativeCall& c) { w.OnEntityHeading(c); }},
      {kDistance,          [](World&, NativeCall& c) {
                             // Casting the left operand makes the subtraction run in double, so
                             // nothing is rounded to float before the final result.
                             double dx = static_cast<double>(c.FloatArg(0)) - c.FloatArg(3);
                             double dy = static_cast<double>(c.FloatArg(1)) - c.FloatArg(4);
                             // Argument 6 decides whether height counts. From (0, 0, 10) to (3, 4,
                             // 0) the answer is 5 without it and about 11.18 with it.
                             double dz = c.BoolArg(6) ? static_cast<double>(c.FloatArg(2)) - c.FloatArg(5) : 0.0;
                             c.ReturnFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz))); }},
      {kRandomInt,         [](World& w, NativeCall& c) { w.OnRandomInt(c); }},
      {kRandomFloat,       [](World& w, NativeCall& c) { w.OnRandomFloat(c); }},
      {kNameHash,          [](World& w, NativeCall& c) { w.OnNameHash(c); }},
      {kRequestModel,      [](World& w, NativeCall& c) { w.OnRequestModel(c); }},
      {kModelLoaded,       [](World& w, NativeCall& c) { c.ReturnBool(w.ModelLoaded(c.UIntArg(0))); }},
      {kCreatePed,         [](World& w, NativeCall& c) { w.OnCreatePed(c); }},
      {kPedConfigFlag,     [](World& w, NativeCall& c) { w.OnPedSetup(c); }},
      {kPedOutfit,         [](World& w, NativeCall& c) { w.OnPedSetup(c); }},
      {kPedKeepTasks,      [](World& w, NativeCall& c) { w.OnPedSetup(c); }},
      {kReleasePed,        [](World& w, NativeCall& c) { w.OnReleasePed(c); }},
      {kAddBlip,           [](World& w, NativeCall& c) { w.OnAddBlip(c); }},
      {kSetBlipName,       [](World& w, NativeCall& c) { w.OnSetBlipName(c); }},
      {kTextValue,         [](World& w, NativeCall& c) { w.OnTextValue(c); }},
      {kTextColour,        [](World&, NativeCall&) {}},
      {kTextScale,         [](World&, NativeCall&) {}},
      {kTextCentred,       [](World&, NativeCall&) {}},
      {kDrawText,          [](World& w, NativeCall& c) { w.OnDrawText(c); }},
      {kNotificationText,  [](World& w, NativeCall& c) { w.pendingNotification_ = w.WrappedText(c.Arg(0)); }},
      {kNotificationMid,   [](World&, NativeCall&) {}},
      {kNotificationPost,  [](World& w, NativeCall&) { w.AddNotification(std::move(w.pendingNotification_)); w.pendingNotification_.clear(); }},
      {kShowTextNoticeA,   [](World& w, NativeCall& c) { w.OnNotice(c, 8, 0); }},
      {kShowTextNoticeB,   [](World& w, NativeCall& c) { w.OnNotice(c, 8, 0); }},
      {kShowIconNotice,    [](World& w, NativeCall& c) { w.OnNotice(c, 8, 16); }},
      {kDictionaryLoaded,  [](World& w, NativeCall& c) { w.OnDictionary(c, false); }},
      {kRequestDictionary, [](World& w, NativeCall& c) { w.OnDictionary(c, true); }},
      {kFindObject,        [](World& w, NativeCall& c) { w.OnFindObject(c); }},
      {kSetEntityRotation, [](World& w, NativeCall& c) { w.OnSetRotation(c); }},
      {kSetEntityCoords,   [](World& w, NativeCall& c) { w.OnSetCoords(c); }},
      {kCreatePointOnObject, [](World& w, NativeCall& c) { w.OnCreatePoint(c, true); }},
      {kCreatePointAt,     [](World& w, NativeCall& c) { w.OnCreatePoint(c, false); }},
      {kSetPointPosition,  [](World& w, NativeCall& c) { w.OnPoint(c); }},
      {kSetPointHeading,   [](World& w, NativeCall& c) { w.OnPoint(c); }},
      {kPointExists,       [](World& w, NativeCall& c) { w.OnPoint(c); }},
      {kRemovePoint,       [](World& w, NativeCall& c) { w.OnPoint(c); }},
      {kOpenSequence,      [](World& w, NativeCall& c) { w.OnOpenSequence(c); }},
      {kTaskGoToPoint,     [](World& w, NativeCall& c) { w.OnTask(c); }},
      {kTaskTurnToHeading, [](World& w, NativeCall& c) { w.OnTask(c); }},
      {kCloseSequence,     [](World& w, NativeCall& c) { if (w.openSequence_ == c.IntArg(0)) w.openSequence_ = 0; }},
      {kPerformSequence,   [](World& w, NativeCall& c) { w.OnPerformSequence(c); }},
      {kSequenceProgress,  [](World& w, NativeCall& c) { w.OnSequenceProgress(c); }},
      {kAnimDictExists,    [](World& w, NativeCall& c) { w.OnAnimDictionary(c); }},
      {kAnimDictLoaded,    [](World& w, NativeCall& c) { w.OnAnimDictionary(c); }},
      {kRequestAnimDict,   [](World& w, NativeCall& c) { w.OnAnimDictionary(c); }},
      {kPlayEntityAnim,    [](World& w, NativeCall& c) { w.OnPlayEntityAnim(c); }},
      {kStopEntityAnim,    [](World& w, NativeCall& c) { w.OnStopEntityAnim(c); }},
      {kTaskPlayAnim,      [](World& w, NativeCall& c) { w.OnTask(c); }},
      {kSetPedFlag,        [](World&, NativeCall&) {}},
      {kPlayerId,          [](World& w, NativeCall& c) { c.ReturnInt(w.playerId_); }},
      {kPlayerAimsAt,      [](World& w, NativeCall& c) { w.OnAim(c); }},
      {kPlayerTargets,     [](World& w, NativeCall& c) { w.OnAim(c); }},
      {kCurrentWeapon,     [](World& w, NativeCall& c) { w.OnCurrentWeapon(c); }},
      {kEntityNumber,      [](World& w, NativeCall& c) { w.OnEntityNumber(c); }},
    };
    // Answer's binary search needs the rows in rising hash order; the sort lets them be written
    // above in whatever order reads best. Each hash should have one row, since the search settles
    // on a single match.
    std::sort(rows.begin(), rows.end(), [](const NativeRow& a, const NativeRow& b) { return a.hash < b.hash; });
    return rows;
  }();
  // clang-format on
  return table;
}

// Models added by a test are known whatever the options say; the catalog counts only while
// gameModels is on.
bool World::KnownModel(uint32_t model) const {
  return addedModels_.count(model) != 0 || (options_.gameModels && catalog_.Find(model) != nullptr);
}

bool World::IsHorseModel(uint32_t model) const {
  if (!horseTests_.empty()) {  // only a scripted world has any
    // A scripted result wins over the catalog, even when it is false, so a test can deny that a
    // catalog horse is one.
    auto it = horseTests_.find(model);
    if (it != horseTests_.end()) return it->second;
  }
  const ModelInfo* info = options_.gameModels ? catalog_.Find(model) : nullptr;
  return info != nullptr && info->kind == ModelKind::kHorse;
}

std::vector<std::pair<NativeHash, NativeHandler>> World::Handlers() {
  std::vector<std::pair<NativeHash, NativeHandler>> handlers;
  for (const NativeRow& row : NativeTable()) {
    Answerer answer = row.answer;
    // The closure holds a bare pointer to this world, so the world must stay alive and in place
    // for as long as the host may call its handlers.
    handlers.emplace_back(row.hash, [this, answer](NativeCall& call) {
      ++stats_.nativesAnswered;
      answer(*this, call);
    });
  }
  return handlers;
}

// Returns false, with nothing counted, when no row has the hash. True means a row ran, not that it
// wrote a result.
bool World::Answer(NativeCall& call) {
  const auto& table = NativeTable();
  auto it = std::lower_bound(table.begin(), table.end(), call.hash,
                             [](const NativeRow& row, NativeHash h) { return row.hash < h; });
  // The search yields the first row whose hash is not below the one asked for, which may be a
  // different native or the end of the table, so both are ruled out here.
  if (it == table.end() || it->hash != call.hash) return false;
  ++stats_.nativesAnswered;
  it->answer(*this, call);
  return true;
}

void World::OnPlayerPed(NativeCall& call) {
  // Every pass of the plugin's loop starts by asking for the player: the
  // natives between two such questions are one pass (the first stretch is
  // start-up).
  if (++playerPedCalls_ > 2) {
    // This call is already in nativesAnswered, hence the minus 1. If one question was the 10th
    // native, the mark is 9; when the next is the 15th, the pass holds 15 - 1 - 9 = 5 natives, the
    // 10th to the 14th.
    uint64_t natives = stats_.nativesAnswered - 1 - passStartAnswered_;
    ++stats_.passes;
    stats_.passNativesTotal += natives;
    stats_.passNativesMax = std::max(stats_.passNativesMax, natives);
  }
  // The mark moves on every question, including those too early to close a pass, so that the next
  // pass starts from the right place.
  passStartAnswered_ = stats_.nativesAnswered - 1;
  call.ReturnInt(player_);
}

// Serves event group 0 alone and leaves the result unset for an index outside the queue. Such
// indexes can arrive, because the count native adds eventCountSurplus_ to the queue's real size.
void World::OnEventType(NativeCall& call) {
  int32_t index = call.IntArg(1);
  if (call.IntArg(0) != 0 || index < 0 || static_cast<size_t>(index) >= queue_.size()) return;
  QueuedEvent& event = queue_[static_cast<size_t>(index)];
  // The plugin may ask for the same event's type repeatedly; the flag keeps the statistics to one
  // count per event.
  if (!event.examined) {
    event.examined = true;
    ++stats_.eventsExamined;
    const Ped* ped = FindPed(event.ped);
    if (event.type == pedCreatedType_ && ped != nullptr && ped->kind == PedKind::kWildHorse) {
      ++stats_.wildHorsesExamined;
      // A negative sighting means the ped has no entry in sightings_, so it must not be used as an
      // index.
      if (ped->sighting >= 0) sightings_[static_cast<size_t>(ped->sighting)].examined = true;
    }
  }
  call.ReturnInt(static_cast<int32_t>(event.type));
}

void World::OnEventData(NativeCall& call) {
  int32_t index = call.IntArg(1);
  auto* slots = call.PtrArg<uint64_t>(2);
  if (call.IntArg(0) != 0 || index < 0 || static_cast<size_t>(index) >= queue_.size() ||
      slots == nullptr) {
    call.ReturnBool(false);
    return;
  }
  const QueuedEvent& event = queue_[static_cast<size_t>(index)];
  // The handle goes through uint32_t so that the slot's high half becomes zero: a handle of -1 is
  // stored as 0x00000000FFFFFFFF. An event without data, or a caller offering no slots, still gets
  // true but finds the slot as it was.
  if (event.hasData && call.IntArg(3) >= 1) slots[0] = static_cast<uint32_t>(event.ped);
  call.ReturnBool(true);
}

void World::OnIsWildAnimal(NativeCall& call) {
  const Ped* ped = FindPed(call.IntArg(0));
  if (ped == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  // Remembered as the likely cause of whatever model is requested or ped created next. Testing
  // another kind of animal leaves the earlier horse in place.
  if (ped->kind == PedKind::kWildHorse) lastWildHorseTested_ = ped->handle;
  call.ReturnBool(ped->kind == PedKind::kWildHorse || ped->kind == PedKind::kAnimal);
}

void World::OnEntityPosition(NativeCall& call) {
  int32_t entity = call.IntArg(0);
  // Peds are looked up before objects, so a handle known as both answers as the ped.
  if (const Ped* ped = FindPed(entity)) {
    call.ReturnVector(ped->position);
    return;
  }
  if (const WorldObject* object = FindObject(entity)) {
    call.ReturnVector(object->position);
    return;
  }
  ++stats_.noEntityCalls;
}

void World::OnEntityForward(NativeCall& call) {
  const Ped* ped = FindPed(call.IntArg(0));
  if (ped == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  // A ped with a fixed facing returns the stored vector as it is, and its heading has no
  // influence.
  if (ped->facesFixed) {
    call.ReturnVector(ped->facing);
    return;
  }
  // Heading 0 points along +y and angles grow counterclockwise: 90 degrees gives (-1, 0, 0), up to
  // rounding.
  double h = ped->heading * kRadians;
  call.ReturnVector({static_cast<float>(-std::sin(h)), static_cast<float>(std::cos(h)), 0.0f});
}

void World::OnEntityRotation(NativeCall& call) {
  if (const Ped* ped = FindPed(call.IntArg(0))) {
    // A ped keeps just a heading, which is given as the z angle; objects carry a full rotation.
    call.ReturnVector({0.0f, 0.0f, ped->heading});
  } else if (const WorldObject* object = FindObject(call.IntArg(0))) {
    call.ReturnVector(object->rotation);
  } else {
    ++stats_.noEntityCalls;
  }
}

void World::OnRandomInt(NativeCall& call) {
  // Scripted draws are used up first, in queue order, and are not checked against the bounds the
  // caller asked for.
  if (!randomInts_.empty()) {
    call.ReturnInt(randomInts_.front());
    randomInts_.pop_front();
    return;
  }
  int32_t low = call.IntArg(0);
  // With random draws switched off the lower bound is the answer, which keeps a run repeatable.
  call.ReturnInt(options_.randomDraws ? hostRandom_.Range(low, call.IntArg(1)) : low);
}

void World::OnRandomFloat(NativeCall& call) {
  if (!randomFloats_.empty()) {
    call.ReturnFloat(randomFloats_.front());
    randomFloats_.pop_front();
    return;
  }
  float low = call.FloatArg(0), high = call.FloatArg(1);
  // Written as a negated comparison so that a NaN bound also lands here, along with empty and
  // reversed ranges.
  if (!options_.randomDraws || !(high > low)) {
    call.ReturnFloat(low);
    return;
  }
  // 24 random bits: exactly representable, so the draw stays below `high`.
  float unit = static_cast<float>(hostRandom_.Next() >> 40) * 0x1.0p-24f;
  float value = low + (high - low) * unit;
  // The unit stays below 1, but the sum can still round up to high. With low 1, high 2 and the
  // largest unit, 1 - 2^-24, the exact sum lies halfway between two floats and rounds to 2;
  // nextafter brings it back just under.
  if (value >= high) value = std::nextafter(high, low);
  call.ReturnFloat(value);
}

void World::OnNameHash(NativeCall& call) {
  const char* text = call.TextArg(0);
  if (text == nullptr) return;
  uint32_t hash = JenkinsHash(text);
  // A 64-entry cache indexed by the hash's low bits. A name hashed again and again skips the
  // lookup in names_; two names sharing an entry merely evict each other, and try_emplace keeps
  // the text first stored.
  uint32_t& recent = recentNames_[hash % 64];
  if (recent != hash) {
    names_.try_emplace(hash, text);
    recent = hash;
  }
  call.ReturnInt(static_cast<int32_t>(hash));
}

void World::OnRequestModel(NativeCall& call) {
  uint32_t model = call.UIntArg(0);
  // One attempt is open at a time, so a new request closes the previous one, even for the same
  // model. A known model counts as abandoned, any other as unknown.
  if (attempt_) {
    CloseAttempt(KnownModel(attempt_->model) ? FailureReason::kAbandoned
                                             : FailureReason::kUnknownModel);
  }
  attempt_ = Attempt{model, stats_.ticks, lastWildHorseTested_};
  ++stats_.spawnAttempts;
  // A model that already has a ready tick keeps it, so a plugin repeating its request every tick
  // does not push the loading back.
  if (!KnownModel(model) || modelReadyTick_.find(model) != modelReadyTick_.end()) return;
  auto added = addedModels_.find(model);
  // A model added by a test loads in its scripted number of ticks. The rest draw theirs from
  // worldRandom_, leaving the hostRandom_ sequence that the random natives use undisturbed.
  int ticks = added != addedModels_.end()
                  ? added->second
                  : worldRandom_.Range(options_.modelLoadTicksMin, options_.modelLoadTicksMax + 1);
  modelReadyTick_[model] = stats_.ticks + static_cast<uint64_t>(ticks);
}

void World::OnCreatePed(NativeCall& call) {
  uint32_t model = call.UIntArg(0);
  if (!ModelLoaded(model)) {
    // The failure belongs to the open attempt if the models match; otherwise it is recorded by
    // itself and the attempt stays open. Either way no handle is returned.
    if (attempt_ && attempt_->model == model) {
      CloseAttempt(FailureReason::kNotLoaded);
    } else {
      if (options_.keepHistory)
        failures_.push_back({NameOf(model), FailureReason::kNotLoaded, stats_.ticks});
    }
    return;
  }
  Vector3 position{call.FloatArg(1), call.FloatArg(2), call.FloatArg(3)};
  int32_t handle = AddPed(PedKind::kScripted, model, position);
  MutablePed(handle)->heading = call.FloatArg(4);
  ExtraHorse extra;
  extra.ped = handle;
  extra.model = NameOf(model);
  extra.modelHash = model;
  extra.position = position;
  extra.tick = stats_.ticks;
  // The attempt's cause was fixed when the model was requested. Other horses may have been tested
  // while it loaded, so the latest one is used only when no attempt matches.
  extra.cause = attempt_ && attempt_->model == model ? attempt_->cause : lastWildHorseTested_;
  if (const Ped* cause = FindPed(extra.cause)) {
    extra.causePosition = cause->position;
  } else {
    // The causing horse may have left the world by now; 0 then says that no cause is known.
    extra.cause = 0;
  }
  if (options_.keepHistory) extraHorses_.push_back(std::move(extra));
  ++stats_.horsesCreated;
  attempt_.reset();
  call.ReturnInt(handle);
}

// Three natives share this function and the call's hash tells them apart. Of the config flags, 130
// alone is kept.
void World::OnPedSetup(NativeCall& call) {
  Ped* ped = MutablePed(call.IntArg(0));
  if (ped == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  if (call.hash == natives::kPedConfigFlag && call.IntArg(1) == 130)
    ped->configFlag130 = call.BoolArg(2);
  if (call.hash == natives::kPedOutfit) ped->outfit = true;
  if (call.hash == natives::kPedKeepTasks) ped->keepTasks = call.BoolArg(1);
}

void World::OnReleasePed(NativeCall& call) {
  // The native passes a pointer to the handle, not the handle. The ped is only marked as released
  // here and stays in the world.
  const auto* handle = call.PtrArg<const int32_t>(0);
  if (handle != nullptr && options_.keepHistory) released_.push_back(*handle);
  Ped* ped = handle != nullptr ? MutablePed(*handle) : nullptr;
  if (ped == nullptr) {
    ++stats_.noEntityCalls;
    return;
  }
  ped->released = true;
}

void World::OnAddBlip(NativeCall& call) {
  int32_t entity = call.IntArg(1);
  // An entity that is not a ped is counted, yet the blip is still made and its handle returned.
  if (FindPed(entity) == nullptr) ++stats_.noEntityCalls;
  Blip blip;
  blip.handle = nextBlip_++;
  blip.entity = entity;
  blip.type = call.UIntArg(0);
  blips_.push_back(blip);
  call.ReturnInt(blip.handle);
}

void World::OnSetBlipName(NativeCall& call) {
  for (Blip& blip : blips_) {
    if (blip.handle == call.IntArg(0)) {
      blip.name = WrappedText(call.Arg(1));
      return;
    }
  }
  ++stats_.noEntityCalls;
}

// Texts are built in two steps: LITERAL_STRING wraps a C string, and COLOR_STRING wraps the value
// returned by an earlier call. Any other label, or a missing part, gives a value for an empty
// text.
void World::OnTextValue(NativeCall& call) {
  const char* label = call.TextArg(1);
  if (label != nullptr && std::strcmp(label, "LITERAL_STRING") == 0 && call.TextArg(2) != nullptr) {
    // Both a copy and the caller's own pointer are kept. Notifications and blip names read the
    // text through WrappedText, while OnDrawText queues the pointer.
    call.Return64(AddText(call.TextArg(2), call.TextArg(2)));
  } else if (label != nullptr && std::strcmp(label, "COLOR_STRING") == 0 && TextOf(call.Arg(3))) {
    const Text& inner = *TextOf(call.Arg(3));
    call.Return64(AddText(inner.text, inner.literal));
  } else {
    call.Return64(AddText(std::string(), nullptr));
  }
}

// The game keeps the text's storage, not its contents, until it renders the frame.
void World::OnDrawText(NativeCall& call) {
  const Text* text = TextOf(call.Arg(0));
  pendingDraws_.push_back(
      {text != nullptr ? text->literal : nullptr, call.FloatArg(1), call.FloatArg(2)});
}

// The offsets are byte positions of text values inside the content record. A subtitleOffset of 0
// means the notice has no subtitle; otherwise a non-empty one follows the title on a new line.
void World::OnNotice(NativeCall& call, size_t titleOffset, size_t subtitleOffset) {
  const void* content = call.PtrArg<const void>(1);
  std::string text = WrappedText(ReadSlot(content, titleOffset));
  if (subtitleOffset != 0) {
    std::string subtitle = WrappedText(ReadSlot(content, subtitleOffset));
    if (!subtitle.empty()) text += "\n" + subtitle;
  }
  AddNotification(std::move(text));
}

void World::AddNotification(std::string text) {
  if (options_.keepHistory) notifications_.push_back({std::move(text), stats_.ticks});
}

void World::OnDictionary(NativeCall& call, bool request) {
  const char* name = call.TextArg(0);
  uint32_t hash = name != nullptr ? JenkinsHash(name) : 0;
  auto it = dictionaryReadyTick_.find(hash);
  if (request) {
    // Only the first request sets the ready tick: asked for at tick 10, a dictionary is loaded
    // from tick 13. Entries a test set beforehand are left alone for the same reason.
    if (it == dictionaryReadyTick_.end())
      dictionaryReadyTick_[hash] = stats_.ticks + kDictionaryLoadTicks;
    return;
  }
  call.ReturnBool(it != dictionaryReadyTick_.end() && stats_.ticks >= it->second);
}

void World::OnFindObject(NativeCall& call) {
  ObjectSearch search;
  search.position = {call.FloatArg(0), call.FloatArg(1), call.FloatArg(2)};
  search.radius = call.FloatArg(3);
  search.model = call.UIntArg(4);
  bool missing = std::find(missingObjects_.begin(), missingObjects_.end(), search.model) !=
                 missingObjects_.end();
  // Distances are compared squared, which spares a root. With radius 2 the limit starts at 4; an
  // object 1.5 away lowers it to 2.25, and later ones must be at least as near.
  float best = search.radius * search.radius;
  for (const WorldObject& object : objects_) {
    if (missing || object.model != search.model) continue;
    float dx = object.position.x - search.position.x, dy = object.position.y - search.position.y,
          dz = object.position.z - search.position.z;
    float d2 = dx * dx + dy * dy + dz * dz;
    // The comparison includes equality, so an object exactly on the radius is found, and of two
    // equally near the later in the list wins.
    if (d2 <= best) {
      best = d2;
      search.found = object.handle;
    }
  }
  // When searches are set to succeed, an object is placed at the searched spot. A model listed as
  // missing is never found or placed.
  if (search.found == 0 && searchesFind_ && !missing)
    search.found = PlaceObject(search.model, search.position);
  // Failed searches are recorded too, with found left at 0.
  objectSearches_.push_back(search);
  call.ReturnInt(search.found);
}

// The weapon the player holds; of any other ped the game says nothing.
void World::OnCurrentWeapon(NativeCall& call) {
  bool player = call.IntArg(0) == player_;
  auto* weapon = call.PtrArg<uint32_t>(1);
  if (player && weapon != nullptr) *weapon = playerWeapon_;
  call.ReturnBool(player);
}

// Both aim queries: true, and the entity written, when the player aims at one.
void World::OnAim(NativeCall& call) {
  auto* entity = call.PtrArg<int32_t>(1);
  bool aiming = call.IntArg(0) == playerId_ && aimedEntity_ != 0;
  if (aiming && entity != nullptr) *entity = aimedEntity_;
  call.ReturnBool(aiming);
}

void World::OnEntityNumber(NativeCall& call) {
  // A number set for the entity comes first; otherwise a ped answers with its model and anything
  // else with 0.
  auto it = entityNumbers_.find(call.IntArg(0));
  if (it != entityNumbers_.end()) {
    call.ReturnInt(it->second);
    return;
  }
  const Ped* ped = FindPed(call.IntArg(0));
  call.ReturnInt(ped != nullptr ? static_cast<int32_t>(ped->model) : 0);
}

}  // namespace tamberlo::sim
