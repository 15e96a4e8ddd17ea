// Animator: plays the named states of an animator controller on its object: moves, scales,
// turns and fades it along the state's curves, and at the state's event times calls an
// operation on the object. Popups show and hide with it (their hide state ends with an
// event calling AnimationCall_Hide), the loading panel ends its animation with
// EndAnimationLoading, the bars and gloves play their states by name.
//
// An event call is answered, in this order, by a handler installed on the animator under
// that name (SetEventHandler), or else by every component of the object whose registered
// operations include one of that name taking the event's argument kind, as the scene
// callback lists call them. An event nobody answers is logged once.
//
// Curves write over the object's rest pose, taken when the animator wakes up: scale
// curves multiply the rest scale, position curves offset the rest local position,
// rotation adds degrees. A property that some state of the controller animates is put
// back at rest by a state that does not. A value is only written when it changes, so
// code may move a resting object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class AnimationSystem;

/// A state-machine animator on one object.
class Animator final : public Behaviour, public PointerTransparent {
 public:
  /// Settings are filled in before the animator wakes up (by a scene file or by code).
  Animator() = default;

  // --- Settings a scene file may set ---
  /// Name of the controller file in assets/art/anim (without ".controller.json").
  std::string controller;
  /// Playback speed (1 = as authored; 0 = frozen; negative counts as 0).
  float speed = 1.0f;
  /// Advance with real time instead of game time, so popups animate at time scale 0.
  bool unscaledTime = false;

  /// Switches to another controller; no state plays until Play or the next enable.
  void SetController(std::string_view controllerName);
  /// The controller's data (an empty controller until one is named).
  const AnimatorController& controllerData();
  /// True when the controller has a state of this name.
  bool HasState(std::string_view stateName);

  /// Plays `stateName` from `normalizedTime` (0 = its start, 1 = its end), restarting it
  /// if it is already playing. The state's pose at that time is applied at once; its
  /// events fire from the next advance on. An unknown name is logged and the current
  /// state kept.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  /// Play from the start; the form scene callback lists can call.
  void PlayState(const std::string& stateName) { Play(stateName); }
  /// The state playing (empty when none).
  std::string_view currentState() const;
  /// True while the state of this name plays.
  bool IsInState(std::string_view stateName) const { return !stateName.empty() && currentState() == stateName; }
  /// Seconds since the state started (unwrapped).
  float stateTime() const { return static_cast<float>(time_); }
  /// Progress through the state: for a looping state passes so far (2.5 = halfway
  /// through the third); for a non-looping state 0..1, held at 1 once it has ended.
  float normalizedTime() const;
  /// The alpha curve's value now (1 when no state animates alpha); the interface canvas
  /// multiplies the object's drawing by it.
  float alpha() const { return alpha_; }

  /// Installs `handler` for events whose call is `name`; it answers them instead of the
  /// object's operations. Replaces an earlier handler of the same name.
  void SetEventHandler(std::string name, std::function<void()> handler);
  /// Removes the handler of that name; its events go to the object's operations again.
  void RemoveEventHandler(std::string_view name);

  /// Advances the state by `deltaTime` seconds (before `speed`), applies its curves and
  /// fires its events. The animation system calls it once a frame; tests may too.
  void Update(float deltaTime);

  // --- Runtime moments ---
  /// Reads the controller and takes the rest pose.
  void OnCreate() override;
  /// Enters the controller's default state, as a freshly woken animator does.
  void OnEnable() override;
  /// Leaves the walk; the state stays where it stood.
  void OnDisable() override;

 private:
  void EnsureController();
  void CaptureRest();
  void Enter(const AnimatorState& state, double time);
  void Advance(double delta, int depth);
  void ApplyPose();
  bool Fire(const AnimatorEvent& event);

  const AnimatorController* data_ = nullptr;
  AnimationSystem* system_ = nullptr;
  const AnimatorState* state_ = nullptr;
  double time_ = 0;
  bool firstAdvance_ = true;
  std::uint32_t playSerial_ = 0;  // changes with every Play, so an event can tell it was interrupted

  bool restCaptured_ = false;
  Vec2 restPosition_;
  Vec2 restScale_{1, 1};
  float restRotation_ = 0;
  std::array<float, kAnimatedPropertyCount> written_{};
  bool writtenValid_ = false;
  float alpha_ = 1.0f;

  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  std::vector<std::string> reported_;  // unknown states and unanswered calls already logged
};

}  // namespace pf
