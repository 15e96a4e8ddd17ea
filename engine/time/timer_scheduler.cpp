/*
 * Runs delayed and repeating calls on the scaled clock. Cancelling only marks a timer; Tick fires
 * what is due, then erases the marked ones. Removal waits until the loop ends, so callbacks may
 * add or cancel timers.
 */
#include "engine/time/timer_scheduler.h"

#include <algorithm>

#include "engine/time/time.h"

namespace pf {
namespace {
// Lets a timer fire when rounding leaves the summed clock just short of its due time.
constexpr double kClockSlack = 1e-6;
// A timer whose period is far below the frame time would otherwise spin; it catches up
// at most this many calls per frame.
constexpr int kMaxCallsPerFrame = 64;
}  // namespace

TimerHandle TimerScheduler::Add(Behaviour& owner, std::function<void()> fn, float firstDelay, float period) {
  auto timer = std::make_unique<Timer>();
  timer->serial = nextSerial_++;
  timer->owner = Ref<Behaviour>(owner);
  timer->fn = std::move(fn);
  timer->dueAt = time_.time + std::max(0.0f, firstDelay);
  timer->period = period;
  const TimerHandle handle{timer->serial};
  timers_.push_back(std::move(timer));
  return handle;
}

void TimerScheduler::Cancel(TimerHandle handle) {
  for (auto& t : timers_)
    if (t->serial == handle.serial) t->cancelled = true;
}

void TimerScheduler::CancelAll(const Behaviour& owner) {
  const ObjectId id = owner.id();
  for (auto& t : timers_)
    if (t->owner.id() == id) t->cancelled = true;
}

void TimerScheduler::Tick() {
  // Timers added by a callback lie past this count and wait for the next Tick.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer& t = *timers_[i];
    for (int calls = 0; calls < kMaxCallsPerFrame && !t.cancelled && time_.time + kClockSlack >= t.dueAt; ++calls) {
      if (!t.owner) {
        t.cancelled = true;
        break;
      }
      // Counts from the due time, so late frames cause no drift: due at 2.0 with period 0.5, fired
      // at 2.1, next due at 2.5.
      if (t.period > 0) t.dueAt += t.period;
      else t.cancelled = true;
      t.fn();
    }
  }
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

}  // namespace pf
