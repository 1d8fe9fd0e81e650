// Text drawn on the game's screen for one frame.
//
// DrawText keeps its own copy of every text it hands to the game, since the
// game reads the text when it draws the frame, after the call has returned.
// The copies are kept for the pass that drew them and the one after it;
// ReleaseOldDrawnTexts, called once at the start of every pass, lets older
// ones go, so drawing on every tick does not grow memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tamberlo {

// Draws `text` at the screen position (x, y) in the given colour (0-255 each),
// centred or not, at the given scale, in `font`.
void DrawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue,
              int32_t alpha, bool centred, float scale1, float scale2, const char* font);

// DrawText at the top left, white, scale 0.7, font "$title".
void DrawTitleText(const std::string& text);

// DrawTitleText of the decimal text of `n`.
void DrawTitleNumber(int32_t n);

// Lets go the copies of texts drawn before the previous pass.
void ReleaseOldDrawnTexts() noexcept;

// How many drawn texts are kept now.
size_t KeptDrawnTextCount();

}  // namespace tamberlo
