#include <boost/context/fiber.hpp>
#include <boost/context/fixedsize_stack.hpp>
#include <utility>
#include <vector>

#include "sim/host/script_fiber.h"

namespace tamberlo::sim {
namespace {

namespace ctx = boost::context;

constexpr size_t kScriptStackSize = 1024 * 1024;

// Unfinished fibers are parked here: destroying one would unwind its stack.
std::vector<ctx::fiber>* abandonedFibers = nullptr;

}  // namespace

struct ScriptFiber::State {
  ctx::fiber script;  // resumed by the host
  ctx::fiber host;    // resumed by the script when it returns to the host
  std::function<void()> body;
  bool onFiber = false;
  bool finished = false;
};

ScriptFiber::ScriptFiber(std::function<void()> body) : state_(std::make_unique<State>()) {
  State* state = state_.get();
  state->body = std::move(body);
  state->script = ctx::fiber(std::allocator_arg, ctx::fixedsize_stack(kScriptStackSize),
                             [state](ctx::fiber&& host) {
                               state->host = std::move(host);
                               state->body();
                               state->finished = true;
                               return std::move(state->host);
                             });
}

ScriptFiber::~ScriptFiber() {
  if (!state_->script) return;
  if (abandonedFibers == nullptr) abandonedFibers = new std::vector<ctx::fiber>();
  abandonedFibers->push_back(std::move(state_->script));
  // The parked stack's frames hold a pointer to the state.
  state_.release();  // NOLINT(bugprone-unused-return-value): kept alive on purpose
}

void ScriptFiber::Resume() {
  State* state = state_.get();
  if (state->finished || !state->script) return;
  state->onFiber = true;
  state->script = std::move(state->script).resume();
  state->onFiber = false;
}

void ScriptFiber::ReturnToHost() {
  state_->host = std::move(state_->host).resume();
}

bool ScriptFiber::OnFiber() const {
  return state_->onFiber;
}

bool ScriptFiber::Finished() const {
  return state_->finished;
}

}  // namespace tamberlo::sim
