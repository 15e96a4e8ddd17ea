#include "engine/routine/routine.h"

#include <exception>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"

namespace pf {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("Routine", "a routine threw an exception; routines must not throw");
  std::terminate();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
  RoutineState* state = parent.promise().state;
  PF_ASSERT(state != nullptr, "a routine awaited another before it was started; start it with StartRoutine");
  Handle child = Release();
  child.promise().state = state;
  state->frames.push_back(child);
  return child;  // run the inner routine right away, inside the same entry
}

// The finished frame is destroyed here (it is suspended, so that is allowed) and the
// routine that awaited it resumes at once, unless the entry was stopped meanwhile.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  RoutineState* state = finished.promise().state;
  state->frames.pop_back();
  finished.destroy();
  if (!state->frames.empty() && !state->stopRequested) return state->frames.back();
  if (state->frames.empty()) state->finished = true;
  return std::noop_coroutine();
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
  RoutineState* state = h.promise().state;
  PF_ASSERT(state != nullptr && state->time != nullptr, "a wait outside a started routine");
  const Time& t = *state->time;
  state->wait = kind;
  state->predicate = std::move(predicate);
  state->suspendedInFrame = t.frameCount;
  state->suspendedAtStep = t.fixedStepCount;
  if (kind == WaitKind::ScaledSeconds) state->resumeAt = t.time + seconds;
  if (kind == WaitKind::RealSeconds) state->resumeAt = t.unscaledTime + seconds;
}
}  // namespace detail

}  // namespace pf
