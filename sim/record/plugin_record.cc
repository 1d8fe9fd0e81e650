/*
 * Keeps the account that the natives' answers write while the plugin runs: the counters grow in
 * either mode, while the lists of failures, horses, releases and texts grow only when history is
 * kept. A horse in the making is one open attempt, begun by StartAttempt and ended by HorseCreated
 * or CloseAttempt. Passes are measured from the running count of natives, so a native must be
 * counted before its question for the player is reported.
 */
#include "sim/record/plugin_record.h"

#include <algorithm>
#include <utility>

namespace tamberlo::sim {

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

std::vector<std::string> TextsOf(const std::vector<ScreenText>& texts) {
  std::vector<std::string> result;
  result.reserve(texts.size());
  for (const ScreenText& text : texts) result.push_back(text.text);
  return result;
}

// Every pass of the plugin's loop starts by asking for the player: the
// natives between two such questions are one pass (the first stretch is
// start-up). The question itself is already counted.
void PluginRecord::EndPass() {
  // passStartAnswered_ was taken just before the question that opened the pass, so that question
  // counts and the closing one does not: opened by native 11 and closed by native 15, the pass has
  // 15 - 1 - 10 = 4.
  uint64_t natives = stats_.nativesAnswered - 1 - passStartAnswered_;
  ++stats_.passes;
  stats_.passNativesTotal += natives;
  stats_.passNativesMax = std::max(stats_.passNativesMax, natives);
}

void PluginRecord::StartAttempt(uint32_t model) {
  attempt_ = Attempt{model, lastWildHorseTested_};
  ++stats_.spawnAttempts;
}

void PluginRecord::CloseAttempt(const std::string& model, FailureReason reason, uint64_t tick) {
  Failed(model, reason, tick);
  attempt_.reset();
}

void PluginRecord::Failed(const std::string& model, FailureReason reason, uint64_t tick) {
  if (keepHistory_) failures_.push_back({model, reason, tick});
}

void PluginRecord::HorseCreated(ExtraHorse horse) {
  if (keepHistory_) extraHorses_.push_back(std::move(horse));
  ++stats_.horsesCreated;
  attempt_.reset();
}

void PluginRecord::Released(int32_t ped) {
  if (keepHistory_) released_.push_back(ped);
}

int32_t PluginRecord::AddBlip(int32_t entity, uint32_t type) {
  Blip blip;
  blip.handle = nextBlip_++;
  blip.entity = entity;
  blip.type = type;
  blips_.push_back(blip);
  return blip.handle;
}

// The pointer reaches into blips_, so a later AddBlip may move the vector and leave it dangling;
// an unknown handle gives null.
Blip* PluginRecord::FindBlip(int32_t handle) {
  for (Blip& blip : blips_) {
    if (blip.handle == handle) return &blip;
  }
  return nullptr;
}

void PluginRecord::Notified(std::string text, uint64_t tick) {
  if (keepHistory_) notifications_.push_back({std::move(text), tick});
}

void PluginRecord::Drawn(std::string text, uint64_t tick, float x, float y) {
  if (keepHistory_) drawnTexts_.push_back({std::move(text), tick, x, y});
}

}  // namespace tamberlo::sim
