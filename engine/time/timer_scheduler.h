// TimerScheduler: the repeating and delayed calls of behaviours (InvokeRepeating, Invoke),
// on the scaled clock. A timer ends when cancelled or when its owner is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

struct Time;

/// Owns every pending timer. Main thread only.
class TimerScheduler {
 public:
  explicit TimerScheduler(const Time& time) : time_(time) {}

  /// `period` <= 0 means once.
  TimerHandle Add(Behaviour& owner, std::function<void()> fn, float firstDelay, float period);
  void Cancel(TimerHandle handle);
  void CancelAll(const Behaviour& owner);
  /// Fires every timer that is due, in creation order; a short period may fire several
  /// times in one long frame.
  void Tick();
  void Clear() { timers_.clear(); }
  std::size_t pendingCount() const { return timers_.size(); }

 private:
  struct Timer {
    std::uint64_t serial;
    Ref<Behaviour> owner;
    std::function<void()> fn;
    double dueAt;
    double period;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<std::unique_ptr<Timer>> timers_;  // stable while a callback adds timers
  std::uint64_t nextSerial_ = 1;
};

}  // namespace pf
