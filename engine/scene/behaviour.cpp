/*
 * Forwards the calls game code makes on a behaviour to the engine's services, reached through its
 * object's world: enabling goes to the world, routines and timers to their schedulers. This
 * behaviour is passed along as owner, which is how StopAllRoutines and CancelInvoke find what
 * belongs to it.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/time/timer_scheduler.h"

namespace pf {

Engine& Behaviour::engine() const { return gameObject().world().engine(); }

void Behaviour::SetEnabled(bool enabled) { gameObject().world().SetEnabled(*this, enabled); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Destruction waits for the end of the frame, so a behaviour can be enabled and already marked;
  // both are tested.
  if (!enableCalled_ || IsPendingDestroy()) {
    Log::Error("Routine", Str("cannot start a routine on '", gameObject().name(),
                              "': its behaviour is not active and enabled (or is being destroyed)"));
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { engine().routines().StopAll(*this); }

TimerHandle Behaviour::InvokeRepeating(std::function<void()> fn, float firstDelay, float period) {
  // Written as a negation so that a NaN period is caught as well as zero and negatives. Period 0
  // is the value Invoke passes for a single call.
  if (!(period > 0)) {
    Log::Error("Timer", Str("InvokeRepeating on '", gameObject().name(), "' needs a period above 0; got ", period,
                            ", called once instead"));
    period = 0;
  }
  return engine().timers().Add(*this, std::move(fn), firstDelay, period);
}

TimerHandle Behaviour::Invoke(std::function<void()> fn, float delay) {
  return engine().timers().Add(*this, std::move(fn), delay, 0);
}

void Behaviour::CancelInvoke() { engine().timers().CancelAll(*this); }

void Behaviour::CancelInvoke(TimerHandle handle) { engine().timers().Cancel(handle); }

}  // namespace pf
