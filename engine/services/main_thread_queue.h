// MainThreadQueue: how the outside services hand their results to the game. A service
// (or a worker thread of one) posts a task; the service hub pumps the queue once a frame
// on the main thread, after routines and timers, so every callback the game receives
// runs where the rest of the game runs and never inside the call that caused it.
// Delays are real seconds: an ad keeps loading while the game's time scale is 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pf {

/// Tasks waiting for the main thread, in due order (then in posting order).
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  /// Real seconds since some fixed start; read on the main thread only.
  using Clock = std::function<double()>;

  /// The queue belongs to the thread that creates it (the main thread). `clock` gives
  /// the real time that delays are measured in (the engine's unscaled time).
  explicit MainThreadQueue(Clock clock);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  /// Runs `task` in the next pump. Safe from any thread.
  void Post(Task task);
  /// Runs `task` in the first pump at least `realSeconds` (>= 0) from now. Main thread only.
  void PostAfter(double realSeconds, Task task);
  /// Runs every task that is due now. Tasks posted while it runs wait for the next pump,
  /// so a task that posts again cannot keep the frame from ending. Main thread only.
  void Pump();
  /// Number of tasks not yet run (tests).
  std::size_t pending() const;
  /// The queue's clock, read now. Main thread only.
  double now() const { return clock_(); }
  /// Drops every waiting task unrun (shutdown).
  void Clear();

 private:
  struct Entry {
    double due;
    std::uint64_t serial;
    Task task;
  };
  void Insert(double due, Task task);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  // sorted by (due, serial)
  std::uint64_t nextSerial_ = 1;
  Clock clock_;
  std::thread::id owner_;
};

/// Lets an object post tasks that quietly do nothing once the object is gone (a service
/// replaced or destroyed while its results wait in the queue). Hold one as a member.
class QueueGuard {
 public:
  /// `fn` (returning nothing) wrapped so that it runs only while this guard lives.
  template <typename Fn>
  auto Wrap(Fn fn) const {
    return [alive = std::weak_ptr<const char>(token_), fn = std::move(fn)](auto&&... args) mutable {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace pf
