// ScriptFiber: the script's own stack, which the host resumes once per tick
// and the script leaves at each wait, as the game's host runs a plugin's
// script. One implementation per platform: Boost.Context on Linux, Win32
// fibers on Windows. Used from one thread only.
#pragma once

#include <functional>
#include <memory>

namespace tamberlo::sim {

class ScriptFiber {
 public:
  // Makes the fiber; `body` first runs at the first Resume.
  explicit ScriptFiber(std::function<void()> body);
  // An unfinished fiber is abandoned as it stands, as the host drops a script
  // it stops: its stack is never unwound and its memory stays allocated, so
  // nothing is freed under frames that may still refer to it.
  ~ScriptFiber();
  ScriptFiber(const ScriptFiber&) = delete;
  ScriptFiber& operator=(const ScriptFiber&) = delete;

  // From the host: runs the script until it hands control back or its body
  // returns. Does nothing once the body has returned.
  void Resume();
  // From the script: hands control back to the host's Resume.
  void ReturnToHost();
  // True while the script runs, between Resume and its ReturnToHost.
  bool OnFiber() const;
  // True once the body has returned.
  bool Finished() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tamberlo::sim
