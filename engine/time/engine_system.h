// EngineSystem: a runtime service that the frame loop drives at fixed points (physics,
// input, tweens and animation, drawing). Systems are owned by the Engine and called in
// the order they were added within each phase.
#pragma once

namespace pf {

class Engine;

/// Override the phases the system takes part in.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 2, inside each fixed step after OnFixedUpdate (physics step, then contacts).
  virtual void FixedStep(float fixedDeltaTime) {}
  /// Step 3: deliver pointer and key input.
  virtual void ProcessInput() {}
  /// Step 4, after routines and timers, before OnLateUpdate (tweens, animations).
  virtual void Animate(float deltaTime, float unscaledDeltaTime) {}
  /// Step 5: draw (the engine calls it only when drawing is due).
  virtual void Render() {}
  /// The application went into (true) or came back from (false) the background; called
  /// before the behaviours hear of it.
  virtual void ApplicationPaused(bool paused) {}
  /// After the active scene's objects were destroyed by a scene load, before the new
  /// scene is built.
  virtual void SceneUnloaded() {}
};

}  // namespace pf
