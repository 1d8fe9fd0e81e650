// Texts: the text values the game wraps for the plugin, the names the plugin
// hashed through the game, and the texts drawn this frame, which the game
// reads from the plugin's own storage only when it renders the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tamberlo::sim {

class Texts {
 public:
  // A wrapped text, and the plugin's own storage of a literal one.
  struct Text {
    std::string text;
    const char* literal;
  };
  // A text drawn this frame: the storage the game reads when it renders.
  struct Draw {
    const char* literal;
    float x, y;
  };

  // Without history only the current tick's wrapped texts are kept.
  explicit Texts(bool keepHistory) : keepHistory_(keepHistory) {}

  // A new text value.
  uint64_t Wrap(std::string text, const char* literal);
  // The text of a value, or nullptr for a value the game did not give.
  const Text* Find(uint64_t value) const;
  // The text of a value as it was when wrapped ("" if unknown).
  std::string Unwrap(uint64_t value) const {
    const Text* text = Find(value);
    return text != nullptr ? text->text : std::string();
  }
  // A new tick: without history the old texts are forgotten.
  void NextTick() {
    if (keepHistory_) return;
    base_ += texts_.size();
    texts_.clear();
  }

  void AddDraw(Draw draw) { draws_.push_back(draw); }
  // The draws of the frame that just ended, and the frame's list cleared.
  std::vector<Draw> TakeDraws() {
    std::vector<Draw> draws;
    draws.swap(draws_);
    return draws;
  }
  bool HasDraws() const { return !draws_.empty(); }

  // The text of the notification being put together.
  std::string notification;

  // The game's hash of a text the plugin asked for, remembered by its hash.
  uint32_t HashName(const char* text);
  void AddName(uint32_t hash, std::string_view name) { names_.try_emplace(hash, name); }
  // The name hashed to this value, or nullptr.
  const std::string* Name(uint32_t hash) const {
    auto it = names_.find(hash);
    return it != names_.end() ? &it->second : nullptr;
  }

 private:
  bool keepHistory_;
  std::vector<Text> texts_;  // from base_ on: this tick's, or all with history
  uint64_t base_ = 0;
  std::vector<Draw> draws_;
  std::unordered_map<uint32_t, std::string> names_;
  uint32_t recentNames_[64] = {};  // hashes known to be in names_, by their low bits
  // The name asked for last, and its hash: the plugin asks one name at every
  // event it reads.
  std::string lastName_;
  uint32_t lastHash_ = 0;
};

}  // namespace tamberlo::sim
