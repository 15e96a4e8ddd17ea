// Behaviour: a component with an enabled flag and the runtime moments. Game code
// derives from it and overrides the hooks it needs. The moments, in the order the world
// calls them for one behaviour:
//   OnCreate   once, the first time its object is active (even if the behaviour is disabled)
//   OnEnable   each time it becomes enabled and active
//   OnStart    once, at the start of the first frame after it was first enabled
//   OnFixedUpdate / OnUpdate / OnLateUpdate   each fixed step / frame while enabled
//   contact and pointer hooks, OnPause          as the physics, input and platform report them
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when destroyed, if OnCreate ran
// Routines (co_await Wait...) and repeating timers are owned by the behaviour: routines
// stop when it is disabled or destroyed, timers when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace pf {

class Collider2D;
struct Collision2D;
struct PointerEvent;
class Engine;

/// Identifies a running routine for StopRoutine; a finished routine's handle is inert.
struct RoutineHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Identifies a repeating or delayed call for CancelInvoke.
struct TimerHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

/// A component with runtime moments, routines and timers.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  /// Enables or disables at once (OnEnable/OnDisable run before this returns if the
  /// object is active). Disabling stops this behaviour's routines.
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy (so its moments run).
  bool isActiveAndEnabled() const { return enableCalled_; }

  /// The engine this behaviour lives in.
  Engine& engine() const;

  // --- Routines ---
  /// Starts `routine`: it runs at once up to its first co_await, then is resumed by the
  /// frame loop. Refused (logged, null handle) while the behaviour is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops a routine of this behaviour; an unknown or finished handle is ignored. A routine
  /// may stop itself: it does not resume after its current co_await.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // --- Timers (scaled time; they keep running while disabled) ---
  /// Calls `fn` after `firstDelay` seconds and then every `period` seconds (> 0).
  TimerHandle InvokeRepeating(std::function<void()> fn, float firstDelay, float period);
  /// Calls `fn` once after `delay` seconds.
  TimerHandle Invoke(std::function<void()> fn, float delay);
  /// Cancels every timer of this behaviour.
  void CancelInvoke();
  void CancelInvoke(TimerHandle handle);

  // --- Moments (override what you need) ---
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerBegin(Collider2D& other) {}
  virtual void OnTriggerEnd(Collider2D& other) {}
  virtual void OnCollisionBegin(const Collision2D& collision) {}
  virtual void OnCollisionEnd(const Collision2D& collision) {}
  virtual void OnPointerDown(const PointerEvent& event) {}
  virtual void OnPointerUp(const PointerEvent& event) {}
  virtual void OnPointerClick(const PointerEvent& event) {}
  virtual void OnPointerDrag(const PointerEvent& event) {}
  /// The application went into (true) or came back from (false) the background.
  virtual void OnPause(bool paused) {}

 private:
  friend class World;
  bool enabled_ = true;
  bool created_ = false;       // OnCreate has run
  bool enableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;       // OnStart has run
  bool destroyed_ = false;     // OnDestroy has run
  std::size_t worldSlot_ = 0;  // index in the world's behaviour list
};

}  // namespace pf
