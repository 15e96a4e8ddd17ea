// RoutineScheduler: runs the routines of every behaviour. Each started routine is one
// entry holding its stack of frames (a routine awaiting another runs the inner one on
// top). The frame loop resumes entries whose wait is over: time and frame waits in the
// routine pass after OnUpdate, fixed-step waits right after each physics step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

struct Time;

/// One started routine: its frames, its owner and what it waits for.
class RoutineState {
 public:
  std::uint64_t serial = 0;
  Ref<Behaviour> owner;
  std::vector<Routine::Handle> frames;  // outermost first; the back one is running
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;  // on the scaled or real clock, by `wait`
  std::function<bool()> predicate;
  std::int64_t suspendedInFrame = -1;  // never resumed in the frame it suspended in
  std::int64_t suspendedAtStep = -1;   // fixed-step waits resume after a later step
  const Time* time = nullptr;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

/// Owns every running routine. Main thread only.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes `routine` for `owner` and runs it to its first wait.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  /// Routine pass of the frame: time, frame and predicate waits.
  void Tick();
  /// After a fixed step: fixed-step waits.
  void AfterFixedStep();
  /// Stops everything (engine shutdown).
  void Clear();

  std::size_t runningCount() const { return entries_.size(); }

 private:
  void Resume(RoutineState& entry);
  void Destroy(RoutineState& entry);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineState>> entries_;
  std::uint64_t nextSerial_ = 1;
  int ticking_ = 0;
};

}  // namespace pf
