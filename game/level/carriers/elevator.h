// Elevator: a lift whose cabin a switch sends to its "on" or "off" height. It lives on
// the cabin's own object (the one with the cabin's body), so that it hears the cabin's
// collisions: when something touches the cabin and a probe just under it finds a
// blocker, the travel stops where it stands until the next command.
#pragma once

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class BoxCollider2D;
class Transform;
}  // namespace pf

namespace pinfall {

/// The switch lift.
class Elevator final : public pf::Behaviour {
 public:
  /// The lift's own audio source, or null.
  pf::Ref<pf::AudioSource> audioSource;
  /// The cabin (with its box collider).
  pf::Ref<pf::Transform> Bar;
  /// The cabin's collider, found when the object is created.
  pf::Ref<pf::BoxCollider2D> barCollider;
  /// A gear that turns while the lift moves.
  pf::Ref<pf::Transform> iconGearn;
  /// Cabin local Y when on and when off.
  float positionOn = 0.0f;
  float positionOff = 0.0f;
  /// Seconds for a full travel.
  float actionTime = 1.8f;
  /// Gear degrees per movement step.
  float speedGearAngle = 10.0f;
  /// What blocks the cabin.
  pf::LayerMask LayerHit;
  /// Size of the blocking probe (cabin width x 0.95, height x 0.5), set when created.
  pf::Vec2 SizeRayCastHit;
  /// The state last acted on.
  bool lastChange = false;
  /// The running travel, or none.
  pf::Tween moveTweener;
  /// Cabin position as a fraction from off to on, taken at each command.
  float iconMovePercent = 0.0f;

  /// A switch's done list: travel to on (true) or off (false).
  void OnSwitchDone(bool isOn);
  /// A box cast through the physics engine that passes over the cabin's own colliders.
  pf::RaycastHit2D BoxCast2D(pf::Vec2 origen, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                             pf::LayerMask mask) const;

  void OnCreate() override;
  void OnCollisionBegin(const pf::Collision2D& collision) override;
};

}  // namespace pinfall
