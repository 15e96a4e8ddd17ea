/*
 * Keeps one heap entry per started routine and resumes it when its wait is over. Start, Tick and
 * AfterFixedStep all run game code, which may start or stop routines in turn, so ticking_ counts
 * how deep such passes are nested and finished entries are erased only when it is back at 0.
 * Stopping follows the same caution: a suspended routine is destroyed at once, a running one is
 * only flagged and destroyed after it suspends.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/time/time.h"

namespace pf {
namespace {
// Clocks are sums of frame times; a wait of exactly n frames must not slip to n + 1.
constexpr double kClockSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineState>();
  entry->serial = nextSerial_++;
  entry->owner = Ref<Behaviour>(owner);
  entry->time = &time_;
  h.promise().state = entry.get();
  entry->frames.push_back(h);
  // The entry lives on the heap, so this reference holds even if the routine starts others and
  // entries_ reallocates.
  RoutineState& state = *entry;
  entries_.push_back(std::move(entry));
  // Copied before running: a routine without waits finishes inside Resume and Compact may erase
  // its entry, leaving a handle that matches nothing.
  const RoutineHandle handle{state.serial};
  ++ticking_;
  Resume(state);
  --ticking_;
  if (ticking_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(RoutineState& entry) {
  // Cleared first because the routine sets its next wait while it runs.
  entry.wait = WaitKind::None;
  entry.running = true;
  entry.frames.back().resume();
  entry.running = false;
  if (entry.stopRequested || entry.finished) Destroy(entry);
}

void RoutineScheduler::Destroy(RoutineState& entry) {
  // Innermost frame first, since an inner routine may refer to locals of the one awaiting it.
  while (!entry.frames.empty()) {
    Routine::Handle h = entry.frames.back();
    entry.frames.pop_back();
    h.destroy();
  }
  entry.finished = true;
  entry.predicate = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->serial != handle.serial || e->finished) continue;
    e->stopRequested = true;
    if (!e->running) Destroy(*e);
    break;
  }
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  const ObjectId id = owner.id();
  for (auto& e : entries_) {
    if (e->finished || e->owner.id() != id) continue;
    e->stopRequested = true;
    if (!e->running) Destroy(*e);
  }
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // Routines started during this pass are appended beyond count, so they are not visited until a
  // later one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& e = *entries_[i];
    if (e.finished || e.stopRequested || e.running) continue;
    if (e.suspendedInFrame >= time_.frameCount) continue;
    bool ready = false;
    switch (e.wait) {
      // With resumeAt 0.5 and a summed clock of 0.4999999, the slack lets the wait end now instead
      // of a frame later.
      case WaitKind::ScaledSeconds: ready = time_.time + kClockSlack >= e.resumeAt; break;
      case WaitKind::RealSeconds: ready = time_.unscaledTime + kClockSlack >= e.resumeAt; break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Predicate: ready = !e.predicate || e.predicate(); break;
      case WaitKind::NextFixedStep:
      case WaitKind::None: break;
    }
    if (ready && !e.finished && !e.stopRequested) Resume(e);
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::AfterFixedStep() {
  ++ticking_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& e = *entries_[i];
    if (e.finished || e.stopRequested || e.running || e.wait != WaitKind::NextFixedStep) continue;
    // A routine that suspended at step count 7 resumes once the count is 8.
    if (e.suspendedAtStep < time_.fixedStepCount) Resume(e);
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<RoutineState>& e) { return e->finished && !e->running; });
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) Destroy(*e);
  entries_.clear();
}

}  // namespace pf
