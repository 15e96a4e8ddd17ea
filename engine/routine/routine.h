// Routine: a timed routine written as a C++20 coroutine and owned by a Behaviour.
//
//   Routine Door::OpenRoutine() {
//     co_await Wait(0.5f);               // scaled seconds (stands still at time scale 0)
//     co_await WaitRealtime(1.0f);       // real seconds (runs while the game is paused)
//     co_await NextFrame();
//     co_await NextFixedStep();
//     co_await WaitUntil([this] { return open_; });
//     co_await CloseRoutine();           // runs another routine to its end
//   }
//
// A routine does not run until Behaviour::StartRoutine takes it; then it runs at once up
// to its first co_await. Any wait resumes at the earliest in the next frame. Routines
// never throw: an exception escaping one terminates (the frame loop has no handler).
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace pf {

class RoutineState;

/// The coroutine type of timed routines. Move-only; owns its frame until started.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // the scheduler entry this frame runs under
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// True when this object still holds a frame (not started, not moved from).
  bool valid() const { return static_cast<bool>(handle_); }
  /// Gives up ownership of the frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs it inside the same scheduler entry.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// What a suspended routine waits for.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, NextFixedStep, Predicate };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { SetWait(h, kind, seconds, std::move(predicate)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes in the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes right after the next fixed step (none happen while the time scale is 0).
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::NextFixedStep, 0, {}}; }
/// Resumes in the first frame's routine pass in which `predicate` returns true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {WaitKind::Predicate, 0, std::move(predicate)};
}

}  // namespace pf
