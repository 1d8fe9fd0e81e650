#include "ui/screen_text.h"

#include <deque>
#include <utility>

#include "host/native.h"
#include "host/natives.h"

namespace tamberlo {
namespace {

// Copies of the drawn texts of this pass and of the previous one. A deque
// never moves its elements when it grows, and swapping two deques moves none
// either, so the pointers handed to the game stay valid while kept.
std::deque<std::string>& CurrentTexts() {
  static auto* texts = new std::deque<std::string>();
  return *texts;
}

std::deque<std::string>& PreviousTexts() {
  static auto* texts = new std::deque<std::string>();
  return *texts;
}

// How many copies the two deques hold: a pass that drew nothing, after one
// that drew nothing, has nothing to release and need not touch them.
size_t keptTexts = 0;

}  // namespace

void DrawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue,
              int32_t alpha, bool centred, float scale1, float scale2, const char* font) {
  Invoke(natives::kTextColour, red, green, blue, alpha);
  Invoke(natives::kTextScale, scale1, scale2);
  Invoke(natives::kTextCentred, centred);
  std::string markup = std::string("<FONT FACE='") + font + "' COLOR='#ffffff'>" + text + "</FONT>";
  const std::string& copy = CurrentTexts().emplace_back(std::move(markup));
  ++keptTexts;
  uint64_t wrapped = WrapText(copy.c_str());
  uint64_t coloured = Invoke<uint64_t>(natives::kTextValue, 42, "COLOR_STRING", 0, wrapped);
  Invoke(natives::kDrawText, coloured, x, y);
}

void DrawTitleText(const std::string& text) {
  DrawText(text.c_str(), 0.0f, 0.0f, 255, 255, 255, 255, false, 0.7f, 0.7f, "$title");
}

void DrawTitleNumber(int32_t n) {
  DrawTitleText(std::to_string(n));
}

void ReleaseOldDrawnTexts() noexcept {
  if (keptTexts == 0) return;  // the usual pass
  std::deque<std::string>& previous = PreviousTexts();
  previous.clear();
  previous.swap(CurrentTexts());
  keptTexts = previous.size();
}

size_t KeptDrawnTextCount() {
  return CurrentTexts().size() + PreviousTexts().size();
}

}  // namespace tamberlo
