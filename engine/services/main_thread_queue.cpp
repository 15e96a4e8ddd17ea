#include "engine/services/main_thread_queue.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace pf {
namespace {
// Frame times are sums of 1/60; a task due "now" must not slip a frame by rounding.
constexpr double kSlack = 1e-9;
}  // namespace

MainThreadQueue::MainThreadQueue(Clock clock) : clock_(std::move(clock)), owner_(std::this_thread::get_id()) {
  PF_ASSERT(clock_ != nullptr, "give the queue a clock (the engine's unscaled time)");
}

void MainThreadQueue::Insert(double due, Task task) {
  std::lock_guard lock(mutex_);
  Entry entry{due, nextSerial_++, std::move(task)};
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.serial < b.serial);
  });
  entries_.insert(at, std::move(entry));
}

void MainThreadQueue::Post(Task task) {
  PF_ASSERT(task != nullptr, "post a callable task");
  // Due at -infinity in effect: before anything delayed, still in posting order.
  Insert(-1e300, std::move(task));
}

void MainThreadQueue::PostAfter(double realSeconds, Task task) {
  PF_ASSERT(std::this_thread::get_id() == owner_, "PostAfter is for the main thread; worker threads use Post");
  PF_ASSERT(task != nullptr, "post a callable task");
  Insert(clock_() + std::max(0.0, realSeconds), std::move(task));
}

void MainThreadQueue::Pump() {
  PF_ASSERT(std::this_thread::get_id() == owner_, "pump the queue on the main thread");
  const double now = clock_();
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    const auto end =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now + kSlack; });
    due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(end));
    entries_.erase(entries_.begin(), end);
  }
  for (Entry& e : due) e.task();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void MainThreadQueue::Clear() {
  std::vector<Entry> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
  }
  // Destroyed outside the lock: a task's captures may post on destruction.
}

}  // namespace pf
