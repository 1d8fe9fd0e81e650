/*
 * Numbers wrapped texts, finds them again by value, and hashes names while keeping the strings to
 * look up by hash.
 */
#include "sim/world/texts.h"

#include <utility>

#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

// Wrapped text values: a tag in the high half, the text's number in the low.
constexpr uint64_t kTextTag = 0x7E57000000000000ull;

}  // namespace

uint64_t Texts::Wrap(std::string text, const char* literal) {
  uint64_t value = kTextTag | (base_ + texts_.size());
  texts_.push_back({std::move(text), literal});
  return value;
}

const Texts::Text* Texts::Find(uint64_t value) const {
  if ((value & 0xFFFFFFFF00000000ull) != kTextTag) return nullptr;
  uint64_t number = value & 0xFFFFFFFFull;
  // The lower bound is tested first because the unsigned subtraction would wrap for a forgotten
  // text. With base_ 3 and two texts, only numbers 3 and 4 are found.
  if (number < base_ || number - base_ >= texts_.size()) return nullptr;
  return &texts_[number - base_];
}

uint32_t Texts::HashName(const char* text) {
  if (!lastName_.empty() && lastName_ == text) return lastHash_;
  uint32_t hash = JenkinsHash(text);
  lastName_ = text;
  lastHash_ = hash;
  uint32_t& recent = recentNames_[hash % 64];
  if (recent != hash) {
    names_.try_emplace(hash, text);
    recent = hash;
  }
  return hash;
}

}  // namespace tamberlo::sim
