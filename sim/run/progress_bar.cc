/*
 * Redraws a single line in place with a carriage return, and estimates the time left from the
 * average pace since construction.
 */
#include "sim/run/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace tamberlo::sim {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuiet = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;

}  // namespace

ProgressBar::ProgressBar() : terminal_(isatty(STDERR_FILENO) != 0), start_(Clock::now()) {}

ProgressBar::~ProgressBar() {
  // Blanks over the bar and returns to the first column, so that later output starts on an empty
  // line.
  if (shown_) std::fprintf(stderr, "\r%*s\r", kBarWidth + 30, "");
}

void ProgressBar::Update(uint64_t done, uint64_t total) {
  if (!terminal_ || total == 0) return;
  auto now = Clock::now();
  // The final update skips the redraw limit, so the bar can reach 100%, but not the quiet first
  // second.
  if (now - start_ < kQuiet || (shown_ && now - lastDrawn_ < kRedraw && done < total)) return;
  lastDrawn_ = now;
  shown_ = true;
  double part = static_cast<double>(done) / static_cast<double>(total);
  int filled = static_cast<int>(part * kBarWidth);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  double elapsed = std::chrono::duration<double>(now - start_).count();
  // With 25% done after 10 s, 10 * 0.75 / 0.25 gives 30 s left. At 0 there is no pace to divide
  // by.
  double left = part > 0 ? elapsed * (1 - part) / part : 0;
  std::fprintf(stderr, "\r[%s] %3.0f%%  %.1f s left ", bar.c_str(), part * 100, left);
  std::fflush(stderr);
}

}  // namespace tamberlo::sim
