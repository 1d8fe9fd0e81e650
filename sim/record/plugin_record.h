// PluginRecord: what the plugin did and saw through its natives: the horses
// it created and why some were not, released peds, blips, notifications,
// drawn text as the game rendered it, object searches, and the figures of
// its passes and of the events it read or missed. The natives' answers write
// it; tests, the simulator's figures and its map read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/vector3.h"

namespace tamberlo::sim {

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

struct ObjectSearch {
  Vector3 position{0.0f, 0.0f, 0.0f};
  float radius = 0.0f;
  uint32_t model = 0;
  int32_t found = 0;
};

// The plugin's figures so far.
struct PluginStats {
  uint64_t eventsExamined = 0;  // the plugin read their type
  uint64_t wildHorsesExamined = 0;
  uint64_t eventsMissed = 0;   // left the queue without being read
  uint64_t spawnAttempts = 0;  // models asked for by the plugin
  uint64_t horsesCreated = 0;
  uint64_t passes = 0;  // passes of the plugin's loop completed
  uint64_t passNativesTotal = 0;
  uint64_t passNativesMax = 0;
  uint64_t nativesAnswered = 0;
  uint64_t noEntityCalls = 0;    // natives given a handle that names nothing
  uint64_t eventsPastCount = 0;  // asked about an event at or past the pass's count
};

class PluginRecord {
 public:
  // Without history only the figures are kept, not the lists.
  explicit PluginRecord(bool keepHistory = true) : keepHistory_(keepHistory) {}

  // --- Written by the natives' answers -------------------------------------
  PluginStats& MutableStats() { return stats_; }
  // One native answered; a question for the player starts a pass.
  void Answered() { ++stats_.nativesAnswered; }
  void PlayerAsked() {
    if (++playerPedCalls_ > 2) EndPass();
    passStartAnswered_ = stats_.nativesAnswered - 1;
    passEventCount_ = 0;
  }
  // The count of queue 0 the plugin was given in this pass, and the index of
  // an event it asks about.
  void EventCountGiven(int32_t count) { passEventCount_ = count; }
  void EventAsked(int32_t index) {
    if (index >= passEventCount_) ++stats_.eventsPastCount;
  }
  void NoEntity() { ++stats_.noEntityCalls; }
  // A horse the plugin is making: the model it asked for, for which wild horse.
  struct Attempt {
    uint32_t model = 0;
    int32_t cause = 0;
  };
  const std::optional<Attempt>& OpenAttempt() const { return attempt_; }
  void StartAttempt(uint32_t model);
  // The open attempt ends without a horse (`model` is its name).
  void CloseAttempt(const std::string& model, FailureReason reason, uint64_t tick);
  // A creation failed outside any attempt.
  void Failed(const std::string& model, FailureReason reason, uint64_t tick);
  // The plugin tested a wild horse: the cause of what it does next.
  void WildHorseTested(int32_t ped) { lastWildHorseTested_ = ped; }
  int32_t LastWildHorseTested() const { return lastWildHorseTested_; }
  // A horse was created, closing the open attempt.
  void HorseCreated(ExtraHorse horse);
  void Released(int32_t ped);
  int32_t AddBlip(int32_t entity, uint32_t type);
  Blip* FindBlip(int32_t handle);
  void Notified(std::string text, uint64_t tick);
  void Drawn(std::string text, uint64_t tick, float x, float y);
  void Searched(const ObjectSearch& search) { objectSearches_.push_back(search); }
  // The run ends: an attempt still open waited for its model (its name).
  void Finish(const std::string& attemptModel, uint64_t tick) {
    if (attempt_) CloseAttempt(attemptModel, FailureReason::kStillLoading, tick);
  }
  void SetNextBlip(int32_t handle) { nextBlip_ = handle; }

  // --- Read by tests and the simulator -------------------------------------
  const PluginStats& Stats() const { return stats_; }
  const std::vector<ExtraHorse>& ExtraHorses() const { return extraHorses_; }
  const std::vector<CreationFailure>& Failures() const { return failures_; }
  const std::vector<int32_t>& ReleasedEntities() const { return released_; }
  const std::vector<Blip>& Blips() const { return blips_; }
  const std::vector<ScreenText>& Notifications() const { return notifications_; }
  const std::vector<ScreenText>& DrawnTexts() const { return drawnTexts_; }
  const std::vector<ObjectSearch>& ObjectSearches() const { return objectSearches_; }

 private:
  void EndPass();

  bool keepHistory_;
  PluginStats stats_;
  std::optional<Attempt> attempt_;
  int32_t lastWildHorseTested_ = 0;
  uint64_t playerPedCalls_ = 0;
  uint64_t passStartAnswered_ = 0;
  int32_t passEventCount_ = 0;  // a count the host failed to give reads as 0
  int32_t nextBlip_ = 1;
  std::vector<ExtraHorse> extraHorses_;
  std::vector<CreationFailure> failures_;
  std::vector<int32_t> released_;
  std::vector<Blip> blips_;
  std::vector<ScreenText> notifications_;
  std::vector<ScreenText> drawnTexts_;
  std::vector<ObjectSearch> objectSearches_;
};

}  // namespace tamberlo::sim
