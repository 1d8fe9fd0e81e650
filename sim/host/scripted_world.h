// ScriptedWorld: a small game world on a TestHost, scripted by a test.
//
// It answers the natives of the player, entity positions and distances,
// names (NameHash by JenkinsHash), the script event queue, the two ped tests
// of a created ped, model loading and ped creation, the random numbers, the
// frame value and text wrapping, and it records what the plugin made of them
// (created and released peds, notifications, drawn texts). Anything it does
// not set stays as the TestHost has it: a test may still override a native
// with TestHost::On after constructing the world.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/vector3.h"
#include "sim/host/test_host.h"

namespace tamberlo::sim {

class ScriptedWorld {
 public:
  // Natives of the world, by what they do.
  static constexpr NativeHash kPlayerPed = 0x096275889B8E0EE0;
  static constexpr NativeHash kEntityPosition = 0xA86D5F069399F44D;
  static constexpr NativeHash kDistance = 0x0BE7F4E3CDBAFB28;
  static constexpr NativeHash kNameHash = 0xFD340785ADF8CFB7;
  static constexpr NativeHash kRandomInt = 0xD53343AA4FB7DD28;
  static constexpr NativeHash kRandomFloat = 0xE29F927A961F8AAA;
  static constexpr NativeHash kFrameValue = 0x5E72022914CE3C38;
  static constexpr NativeHash kEventCount = 0x5CE8DE5909565748;
  static constexpr NativeHash kEventType = 0xA85E614430EFF816;
  static constexpr NativeHash kEventData = 0x57EC5FA4D4D6AFCA;
  static constexpr NativeHash kPedValue = 0xDA76A9F39210D365;
  static constexpr NativeHash kPedValueTest = 0x772A1969F649E902;
  static constexpr NativeHash kPedTest = 0x3B005FF0538ED2A9;
  static constexpr NativeHash kRequestModel = 0xFA28FE3A6246FC30;
  static constexpr NativeHash kModelLoaded = 0x1283B8B89DD5D1B6;
  static constexpr NativeHash kCreatePed = 0xD49F9B0955C367DE;
  static constexpr NativeHash kReleaseEntity = 0x4971D2F8162B9674;
  static constexpr NativeHash kWrapText = 0xFA925AC00EB830B9;
  static constexpr NativeHash kNotificationText = 0xFA233F8FE190514C;
  static constexpr NativeHash kDrawText = 0x16794E044C9EFB58;
  static constexpr NativeHash kEntityDirection = 0x2412D9C05BB09B97;
  static constexpr NativeHash kPlayerId = 0x217E9DC48139933D;
  static constexpr NativeHash kCurrentWeapon = 0x3A87E44BB9A01D54;
  static constexpr NativeHash kIsAimingAtEntity = 0xAE663DDD99C8A670;
  static constexpr NativeHash kAimedEntity = 0xA6817C110B830EAD;
  static constexpr NativeHash kEntityNumber = 0xF103823FFE72BB49;

  // One event of the queue: its type and its data slots.
  struct Event {
    uint32_t type = 0;
    std::vector<uint64_t> data;
  };

  struct CreatedPed {
    int32_t handle = 0;
    uint32_t model = 0;
    Vector3 position{};
  };

  // What the game drew in one frame: the texts' contents as read when the
  // frame was rendered (at the start of the next tick).
  struct DrawnText {
    uint64_t tick = 0;
    std::string text;
    float x = 0;
    float y = 0;
  };

  explicit ScriptedWorld(TestHost& host);
  ScriptedWorld(const ScriptedWorld&) = delete;
  ScriptedWorld& operator=(const ScriptedWorld&) = delete;

  // --- Player and entities -------------------------------------------------
  void SetPlayer(int32_t ped, Vector3 position);
  void Place(int32_t entity, Vector3 position);
  Vector3 PositionOf(int32_t entity) const;
  // The direction vector of an entity (zero unless set).
  void SetDirection(int32_t entity, Vector3 direction) { directions_[entity] = direction; }
  // The player's id, the hash of the weapon the player holds (at first
  // "WEAPON_UNARMED") and the entity the player aims at (0: none), from which
  // both aim queries answer.
  void SetPlayerId(int32_t id) { playerId_ = id; }
  void SetPlayerWeapon(uint32_t weapon) { playerWeapon_ = weapon; }
  void SetPlayerAim(int32_t entity) { aimedEntity_ = entity; }
  // The number the game gives for an entity (0 unless set).
  void SetEntityNumber(int32_t entity, int32_t number) { entityNumbers_[entity] = number; }

  // --- Events of queue 0 ---------------------------------------------------
  // The queue holds the events of one frame: those added for a tick are
  // there while that tick runs and are gone when the next one starts.
  void AddEvent(Event event);  // to the current frame
  void AddEventAtTick(uint64_t tick, Event event);
  // A ped-created event (type JenkinsHash("EVENT_PED_CREATED")) for `ped`.
  static Event PedCreated(int32_t ped);
  const std::vector<Event>& CurrentEvents() const { return events_; }

  // --- Peds ----------------------------------------------------------------
  // The value the host gives for the ped, and the answers of the two tests.
  void SetPedTests(int32_t ped, int32_t value, bool valuePasses, bool pedPasses);
  // A ped at `position` that passes both tests.
  void AddWildHorse(int32_t ped, Vector3 position);

  // --- Models and creation -------------------------------------------------
  // A model that is loaded `loadTicks` ticks after it is first requested (0:
  // already loaded). A name never added never loads.
  void AddModel(std::string_view name, int loadTicks = 0);
  const std::vector<CreatedPed>& CreatedPeds() const { return createdPeds_; }
  const std::vector<int32_t>& ReleasedEntities() const { return released_; }
  void SetNextHandle(int32_t handle) { nextHandle_ = handle; }

  // --- Numbers ---------------------------------------------------------------
  // Draws handed out in order; when none is left the low end of the range.
  void QueueRandomInts(std::initializer_list<int32_t> draws);
  void QueueRandomFloats(std::initializer_list<float> draws);
  void SetFrameValue(float value) { frameValue_ = value; }

  // --- Screen ------------------------------------------------------------------
  // The text of a wrapped text value, as it was when wrapped ("" if unknown).
  std::string WrappedText(uint64_t value) const;
  const std::vector<std::string>& Notifications() const { return notifications_; }
  const std::vector<DrawnText>& Drawn() const { return drawn_; }

 private:
  struct PedTests {
    int32_t value = 0;
    bool pedPasses = false;
  };
  struct Model {
    int loadTicks = 0;
    bool requested = false;
    uint64_t requestTick = 0;
  };
  struct PendingDraw {
    const char* text;  // the plugin's own storage, read when the frame renders
    float x, y;
  };

  void StartTick();
  bool ModelLoaded(uint32_t hash) const;

  TestHost& host_;
  int32_t playerPed_ = 0;
  std::map<int32_t, Vector3> positions_;
  std::map<int32_t, Vector3> directions_;
  int32_t playerId_ = 0;
  uint32_t playerWeapon_;
  int32_t aimedEntity_ = 0;
  std::map<int32_t, int32_t> entityNumbers_;
  std::vector<Event> events_;
  std::multimap<uint64_t, Event> scheduled_;
  std::map<int32_t, PedTests> pedTests_;
  std::set<int32_t> passingValues_;
  std::map<uint32_t, Model> models_;
  std::vector<CreatedPed> createdPeds_;
  std::vector<int32_t> released_;
  int32_t nextHandle_ = 1000;
  std::deque<int32_t> randomInts_;
  std::deque<float> randomFloats_;
  float frameValue_ = 1.0f;
  std::vector<std::string> wrapped_;
  // Literal texts wrapped in this frame, by value, whose storage is read at render.
  std::map<uint64_t, const char*> literalPointers_;
  std::vector<PendingDraw> pendingDraws_;
  std::vector<std::string> notifications_;
  std::vector<DrawnText> drawn_;
};

}  // namespace tamberlo::sim
