/*
 * Plays a small game world for the plugin: the constructor installs handlers on the host that
 * answer natives from maps and queues, which the test fills through the setters, and that record
 * what the plugin does. Handlers read this state at the moment of the call, so a change shows at
 * the next native. They hold a pointer to this object, which must therefore outlive the host's
 * calls to them. A tick hook, StartTick, closes the previous frame's drawing and brings in the new
 * tick's events.
 */
#include "sim/host/scripted_world.h"

#include <cmath>
#include <utility>

#include "sim/host/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

// Wrapped text values: a tag in the high half, the index in the low half.
constexpr uint64_t kTextTag = 0x5445585400000000ull;

}  // namespace

ScriptedWorld::ScriptedWorld(TestHost& host)
    : host_(host), playerWeapon_(JenkinsHash("WEAPON_UNARMED")) {
  host_.AddTickHook([this] { StartTick(); });

  host_.On(kPlayerPed, [this](NativeCall& c) { c.ReturnInt(playerPed_); });
  host_.On(kEntityPosition, [this](NativeCall& c) { c.ReturnVector(PositionOf(c.IntArg(0))); });
  host_.On(kEntityDirection, [this](NativeCall& c) {
    auto it = directions_.find(c.IntArg(0));
    c.ReturnVector(it == directions_.end() ? Vector3{0, 0, 0} : it->second);
  });
  host_.On(kPlayerId, [this](NativeCall& c) { c.ReturnInt(playerId_); });
  host_.On(kCurrentWeapon, [this](NativeCall& c) {
    auto* weapon = c.PtrArg<uint32_t>(1);
    // For another ped the caller's variable stays untouched and the answer is false.
    if (c.IntArg(0) == playerPed_ && weapon != nullptr) *weapon = playerWeapon_;
    c.ReturnBool(c.IntArg(0) == playerPed_);
  });
  // Both aim queries: nonzero, and the entity written, when the player aims at one.
  auto aim = [this](NativeCall& c) {
    auto* entity = c.PtrArg<int32_t>(1);
    bool aiming = c.IntArg(0) == playerId_ && aimedEntity_ != 0;
    if (aiming && entity != nullptr) *entity = aimedEntity_;
    c.ReturnBool(aiming);
  };
  host_.On(kIsAimingAtEntity, aim);
  host_.On(kAimedEntity, aim);
  host_.On(kEntityNumber, [this](NativeCall& c) {
    auto it = entityNumbers_.find(c.IntArg(0));
    c.ReturnInt(it == entityNumbers_.end() ? 0 : it->second);
  });
  host_.On(kDistance, [](NativeCall& c) {
    double dx = static_cast<double>(c.FloatArg(0)) - c.FloatArg(3);
    double dy = static_cast<double>(c.FloatArg(1)) - c.FloatArg(4);
    // Argument 6 decides whether height counts: from (0, 0, 0) to (3, 4, 12) the distance is 13
    // with it and 5 without.
    double dz = c.BoolArg(6) ? static_cast<double>(c.FloatArg(2)) - c.FloatArg(5) : 0.0;
    c.ReturnFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
  });
  host_.On(kNameHash, [](NativeCall& c) {
    const char* text = c.TextArg(0);
    c.ReturnInt(static_cast<int32_t>(JenkinsHash(text != nullptr ? text : "")));
  });

  host_.On(kRandomInt, [this](NativeCall& c) {
    // Queued draws are handed out as they are, without a check against the range the plugin asked
    // for.
    if (randomInts_.empty()) return c.ReturnInt(c.IntArg(0));
    c.ReturnInt(randomInts_.front());
    randomInts_.pop_front();
  });
  host_.On(kRandomFloat, [this](NativeCall& c) {
    if (randomFloats_.empty()) return c.ReturnFloat(c.FloatArg(0));
    c.ReturnFloat(randomFloats_.front());
    randomFloats_.pop_front();
  });
  host_.On(kFrameValue, [this](NativeCall& c) { c.ReturnFloat(frameValue_); });

  host_.On(kEventCount, [this](NativeCall& c) {
    c.ReturnInt(c.IntArg(0) == 0 ? static_cast<int32_t>(events_.size()) : 0);
  });
  host_.On(kEventType, [this](NativeCall& c) {
    // Read as unsigned, a negative index becomes a huge one and fails the size check.
    auto index = static_cast<size_t>(c.UIntArg(1));
    if (c.IntArg(0) == 0 && index < events_.size())
      c.ReturnInt(static_cast<int32_t>(events_[index].type));
  });
  host_.On(kEventData, [this](NativeCall& c) {
    auto index = static_cast<size_t>(c.UIntArg(1));
    if (c.IntArg(0) != 0 || index >= events_.size()) return c.ReturnBool(false);
    auto* slots = c.PtrArg<uint64_t>(2);
    for (size_t i = 0; i < events_[index].data.size(); ++i) slots[i] = events_[index].data[i];
    c.ReturnBool(true);
  });

  host_.On(kPedValue, [this](NativeCall& c) {
    auto it = pedTests_.find(c.IntArg(0));
    c.ReturnInt(it == pedTests_.end() ? 0 : it->second.value);
  });
  host_.On(kPedValueTest,
           [this](NativeCall& c) { c.ReturnBool(passingValues_.count(c.IntArg(0)) != 0); });
  host_.On(kPedTest, [this](NativeCall& c) {
    auto it = pedTests_.find(c.IntArg(0));
    c.ReturnBool(it != pedTests_.end() && it->second.pedPasses);
  });

  host_.On(kRequestModel, [this](NativeCall& c) {
    auto it = models_.find(c.UIntArg(0));
    // Only the first request starts the loading time, so a plugin that asks again every tick does
    // not put it off. A model never added is ignored.
    if (it == models_.end() || it->second.requested) return;
    it->second.requested = true;
    it->second.requestTick = host_.TickNumber();
  });
  host_.On(kModelLoaded, [this](NativeCall& c) { c.ReturnBool(ModelLoaded(c.UIntArg(0))); });
  host_.On(kCreatePed, [this](NativeCall& c) {
    // Without a loaded model the plugin gets handle 0, and no ped is recorded or placed.
    if (!ModelLoaded(c.UIntArg(0))) return c.ReturnInt(0);
    CreatedPed ped{nextHandle_++, c.UIntArg(0), {c.FloatArg(1), c.FloatArg(2), c.FloatArg(3)}};
    createdPeds_.push_back(ped);
    Place(ped.handle, ped.position);
    c.ReturnInt(ped.handle);
  });
  host_.On(kReleaseEntity, [this](NativeCall& c) {
    auto* handle = c.PtrArg<int32_t>(0);
    if (handle != nullptr) released_.push_back(*handle);
  });

  host_.On(kWrapText, [this](NativeCall& c) {
    // Taken before the text is appended, so the size is the index the new text will get: the third
    // text wrapped has 2 in its low half.
    uint64_t value = kTextTag | wrapped_.size();
    // Kind 10 wraps a literal text from argument 2. Any other kind wraps an already wrapped value
    // from argument 3: its text is copied, and its literal pointer is handed on so that drawing
    // the outer value still reads the plugin's own storage.
    if (c.IntArg(0) == 10) {
      const char* text = c.TextArg(2);
      wrapped_.emplace_back(text != nullptr ? text : "");
      literalPointers_[value] = text;
    } else {
      uint64_t inner = c.Arg(3);
      wrapped_.push_back(WrappedText(inner));
      auto it = literalPointers_.find(inner);
      if (it != literalPointers_.end()) literalPointers_[value] = it->second;
    }
    c.Return64(value);
  });
  host_.On(kNotificationText,
           [this](NativeCall& c) { notifications_.push_back(WrappedText(c.Arg(0))); });
  host_.On(kDrawText, [this](NativeCall& c) {
    // Only the pointer is kept here. If the plugin changes the storage before the next StartTick,
    // the changed text is what counts as drawn.
    auto it = literalPointers_.find(c.Arg(0));
    pendingDraws_.push_back(
        {it != literalPointers_.end() ? it->second : nullptr, c.FloatArg(1), c.FloatArg(2)});
  });
}

void ScriptedWorld::SetPlayer(int32_t ped, Vector3 position) {
  playerPed_ = ped;
  Place(ped, position);
}

void ScriptedWorld::Place(int32_t entity, Vector3 position) {
  positions_[entity] = position;
}

// An entity never placed is at the origin, the same answer as for one placed there.
Vector3 ScriptedWorld::PositionOf(int32_t entity) const {
  auto it = positions_.find(entity);
  return it == positions_.end() ? Vector3{0, 0, 0} : it->second;
}

// StartTick empties this list, so an event added before a tick starts is lost to that tick; add it
// while the tick runs, or schedule it with AddEventAtTick.
void ScriptedWorld::AddEvent(Event event) {
  events_.push_back(std::move(event));
}

void ScriptedWorld::AddEventAtTick(uint64_t tick, Event event) {
  // Events of the same tick keep the order in which they were added. The tick must not have
  // started yet, since StartTick looks up just the number of the tick it opens.
  scheduled_.emplace(tick, std::move(event));
}

ScriptedWorld::Event ScriptedWorld::PedCreated(int32_t ped) {
  return Event{JenkinsHash("EVENT_PED_CREATED"), {static_cast<uint32_t>(ped)}};
}

void ScriptedWorld::SetPedTests(int32_t ped, int32_t value, bool valuePasses, bool pedPasses) {
  pedTests_[ped] = PedTests{value, pedPasses};
  if (valuePasses) {
    passingValues_.insert(value);
  } else {
    passingValues_.erase(value);
  }
}

void ScriptedWorld::AddWildHorse(int32_t ped, Vector3 position) {
  // The value 4 is marked as passing for all peds that have it; a later SetPedTests with 4 and
  // valuePasses false makes every wild horse fail the value test.
  SetPedTests(ped, 4, true, true);
  Place(ped, position);
}

void ScriptedWorld::AddModel(std::string_view name, int loadTicks) {
  // With no load time the model counts as requested already, so it is loaded without a request.
  // Adding a name again starts its loading state afresh.
  models_[JenkinsHash(name)] = Model{loadTicks, loadTicks == 0, host_.TickNumber()};
}

void ScriptedWorld::QueueRandomInts(std::initializer_list<int32_t> draws) {
  randomInts_.insert(randomInts_.end(), draws);
}

void ScriptedWorld::QueueRandomFloats(std::initializer_list<float> draws) {
  randomFloats_.insert(randomFloats_.end(), draws);
}

std::string ScriptedWorld::WrappedText(uint64_t value) const {
  // A value without the tag was not made by the wrap handler, and its low half must not be taken
  // for an index.
  if ((value & 0xFFFFFFFF00000000ull) != kTextTag) return "";
  size_t index = value & 0xFFFFFFFFull;
  return index < wrapped_.size() ? wrapped_[index] : "";
}

bool ScriptedWorld::ModelLoaded(uint32_t hash) const {
  auto it = models_.find(hash);
  if (it == models_.end() || !it->second.requested) return false;
  // Requested in tick 5 with loadTicks 2, a model is still missing in tick 6 and there from tick 7
  // on.
  return host_.TickNumber() >= it->second.requestTick + static_cast<uint64_t>(it->second.loadTicks);
}

void ScriptedWorld::StartTick() {
  // The frame that just ended is rendered: the game reads the drawn texts now.
  for (const PendingDraw& draw : pendingDraws_) {
    // The tick number has already moved on, so the draws belong to the one before. The plugin's
    // storage must still be valid here.
    drawn_.push_back(
        {host_.TickNumber() - 1, draw.text != nullptr ? draw.text : "", draw.x, draw.y});
  }
  pendingDraws_.clear();

  events_.clear();
  auto [first, last] = scheduled_.equal_range(host_.TickNumber());
  for (auto it = first; it != last; ++it) events_.push_back(it->second);
  // Delivered events leave the schedule; the copies in events_ last until the next StartTick.
  scheduled_.erase(first, last);
}

}  // namespace tamberlo::sim
