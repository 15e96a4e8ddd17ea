// SpringDefault: a spring that throws whatever sits on it by physics alone. Firing plays
// its animation and the jump sound and drives its pusher, a solid box on a kinematic
// body that rests sunk in the pad, up by its own height in kRiseSeconds; Box2D hands the
// pusher's speed to what stands on it, which then flies on by itself. The pusher stays
// out for kPushSeconds, drops back, and kRestSeconds later the spring can fire again. A
// call while it fires is ignored. The hero standing on it is launched the way every
// launcher launches him (AddForceFriction), at the pusher's speed along the spring's up.
//
// A pusher without a kinematic body of its own can only be switched on where it stands:
// it lifts what it overlaps by its height and gives it no speed.
//
// Fields: SpringAction (the firing animation of the object's skeleton), pusher (the
// solid box collider; editor-set, else the object's own box; switched off at creation).
// Called by: a control's callback list, SpringActive().
#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The physics spring.
class SpringDefault final : public pf::Behaviour {
 public:
  /// Seconds the pusher takes to rise by its height: its speed, and so the throw.
  static constexpr float kRiseSeconds = 0.04f;
  /// Seconds the pusher is out, then seconds until the spring is ready again.
  static constexpr float kPushSeconds = 0.3f;
  static constexpr float kRestSeconds = 0.3f;

  /// The firing animation.
  std::string SpringAction;
  /// The object's skeleton, found when it is created.
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// The solid box that throws.
  pf::Ref<pf::BoxCollider2D> pusher;
  /// A firing is in progress.
  bool _active = false;

  /// Fires, unless a firing is in progress.
  void SpringActive();

  void OnCreate() override;
  void OnDisable() override;

 private:
  pf::Routine Fire();
  /// The pusher's kinematic body, or null when it has none of its own.
  pf::Rigidbody2D* PusherBody() const;
  /// World units the pusher rises.
  float Stroke() const;
  void Sink();
  void LaunchHeroOnPusher(pf::Vec2 velocity);

  pf::Vec2 pusherOut_;
  std::vector<pf::Collider2D*> overlaps_;
};

}  // namespace pinfall
