#include <windows.h>

#include <utility>

#include "sim/host/script_fiber.h"

namespace tamberlo::sim {
namespace {

constexpr SIZE_T kScriptStackSize = 1024 * 1024;

}  // namespace

struct ScriptFiber::State {
  void* script = nullptr;  // switched to by the host
  void* host = nullptr;    // switched to by the script when it returns to the host
  std::function<void()> body;
  bool onFiber = false;
  bool finished = false;

  static void WINAPI Run(void* parameter) {
    auto* state = static_cast<State*>(parameter);
    state->body();
    state->finished = true;
    // A fiber's procedure must not return (that would end the thread); a
    // finished fiber is never switched to again.
    for (;;) SwitchToFiber(state->host);
  }
};

ScriptFiber::ScriptFiber(std::function<void()> body) : state_(std::make_unique<State>()) {
  state_->body = std::move(body);
  state_->script = CreateFiber(kScriptStackSize, &State::Run, state_.get());
}

ScriptFiber::~ScriptFiber() {
  if (state_->script == nullptr) return;
  if (state_->finished) {
    DeleteFiber(state_->script);
    return;
  }
  // Abandoned: the fiber and the state its frames point to stay allocated.
  state_.release();  // NOLINT(bugprone-unused-return-value): kept alive on purpose
}

// GCC 12 takes the TEB read inside GetCurrentFiber for an out-of-bounds access.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void ScriptFiber::Resume() {
  State* state = state_.get();
  if (state->finished || state->script == nullptr) return;
  if (!IsThreadAFiber()) ConvertThreadToFiber(nullptr);
  state->host = GetCurrentFiber();
  state->onFiber = true;
  SwitchToFiber(state->script);
  state->onFiber = false;
}
#pragma GCC diagnostic pop

void ScriptFiber::ReturnToHost() {
  SwitchToFiber(state_->host);
}

bool ScriptFiber::OnFiber() const {
  return state_->onFiber;
}

bool ScriptFiber::Finished() const {
  return state_->finished;
}

}  // namespace tamberlo::sim
